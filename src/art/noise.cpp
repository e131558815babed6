#include "art/noise.h"

#include <cmath>

#include "art/rng.h"
#include "art/vec.h"

namespace art {

namespace {

int wrap(int v, int period) {
    if (period <= 0) return v;
    v %= period;
    return v < 0 ? v + period : v;
}

double corner(int ix, int iy, double dx, double dy, uint32_t seed, int period) {
    uint32_t h = hash3(wrap(ix, period), wrap(iy, period), seed);
    double angle = double(h) * (2.0 * kPi / 4294967296.0);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

double fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

double gradient_noise(double x, double y, uint32_t seed, int period) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    double n00 = corner(ix, iy, fx, fy, seed, period);
    double n10 = corner(ix + 1, iy, fx - 1, fy, seed, period);
    double n01 = corner(ix, iy + 1, fx, fy - 1, seed, period);
    double n11 = corner(ix + 1, iy + 1, fx - 1, fy - 1, seed, period);
    double u = fade(fx), v = fade(fy);
    return 1.41 * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

double fbm(double x, double y, uint32_t seed, int octaves, double gain, int period) {
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * gradient_noise(x, y, seed + uint32_t(o) * 101u, period);
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        if (period > 0) period *= 2;
    }
    return sum / norm;
}

double ridged_fbm(double x, double y, uint32_t seed, int octaves, double gain, int period) {
    double sum = 0, amp = 1, norm = 0, weight = 1;
    for (int o = 0; o < octaves; ++o) {
        double n = 1.0 - std::fabs(gradient_noise(x, y, seed + uint32_t(o) * 131u, period));
        n *= n * weight;
        weight = clamp01(n * 1.5);
        sum += amp * n;
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        if (period > 0) period *= 2;
    }
    return sum / norm;
}

}  // namespace art
