#pragma once
// Signed distance functions of simple solids, for ray-marched figures and objects.
#include <algorithm>
#include <cmath>

#include "art/vec.h"

namespace art::sdf {

inline double sphere(Vec3 p, double r) {
    return length(p) - r;
}

inline double box(Vec3 p, Vec3 half, double round = 0) {
    Vec3 q = vabs(p) - half + Vec3(round, round, round);
    return length(vmax(q, Vec3())) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0) - round;
}

// Capsule from a to b with radius r.
inline double capsule(Vec3 p, Vec3 a, Vec3 b, double r) {
    Vec3 pa = p - a, ba = b - a;
    double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}

// Cone from a (radius ra) to b (radius rb) with round ends.
inline double round_cone(Vec3 p, Vec3 a, Vec3 b, double ra, double rb) {
    Vec3 pa = p - a, ba = b - a;
    double h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - lerp(ra, rb, h);
}

// Upright cylinder centred at the origin: radius r, half height h.
inline double cylinder(Vec3 p, double r, double h, double round = 0) {
    double dx = std::hypot(p.x, p.z) - r + round, dy = std::fabs(p.y) - h + round;
    return std::min(std::max(dx, dy), 0.0) + std::hypot(std::max(dx, 0.0), std::max(dy, 0.0)) -
           round;
}

// Ring about the y axis.
inline double torus(Vec3 p, double major, double minor) {
    return std::hypot(std::hypot(p.x, p.z) - major, p.y) - minor;
}

// Smooth union: blends the two surfaces over a width k.
inline double blend(double a, double b, double k) {
    double h = std::clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return lerp(b, a, h) - k * h * (1 - h);
}

inline Vec3 rotate_y(Vec3 p, double angle) {
    double s = std::sin(angle), c = std::cos(angle);
    return {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
}

inline Vec3 rotate_x(Vec3 p, double angle) {
    double s = std::sin(angle), c = std::cos(angle);
    return {p.x, c * p.y - s * p.z, s * p.y + c * p.z};
}

}  // namespace art::sdf
