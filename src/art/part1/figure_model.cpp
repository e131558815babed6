#include "art/part1/figure_model.h"

#include <array>
#include <cmath>

#include "art/parallel_rows.h"
#include "art/sdf.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kLeft = 205;
constexpr int kRight = 320;
constexpr double kCentreX = 263;  // screen column of the figure's axis
constexpr double kGround = 198;   // screen row of the soles
constexpr double kYaw = -0.5;     // turned toward the city on the left
constexpr int kSamples = 3;

struct Hit {
    double d;
    FigureMaterial m;
};

Hit closer(Hit a, Hit b) {
    return a.d < b.d ? a : b;
}

double coat(Vec3 p) {
    // Long coat: a cone from the hem to the shoulders, deeper than wide at the hem where it
    // flares, cut level at the hem.
    Vec3 q(p.x, p.y, p.z * 1.45);
    double body = sdf::round_cone(q, Vec3(0, 50, 0), Vec3(0, 142, 0), 35, 22);
    double shoulders = sdf::capsule(p, Vec3(-23, 139, 0), Vec3(23, 139, 0), 9.5);
    double collar = sdf::round_cone(p, Vec3(0, 142, 0), Vec3(0, 158, -1), 15, 12.5);
    double d = sdf::blend(sdf::blend(body, shoulders, 6), collar, 3);
    return std::max(d, 49 - p.y);
}

double sleeves(Vec3 p) {
    double d = 1e9;
    for (double side : {-1.0, 1.0}) {
        Vec3 shoulder(side * 26, 137, 0), elbow(side * 31, 108, 5), wrist(side * 30, 83, 10);
        d = std::min(d, sdf::round_cone(p, shoulder, elbow, 9.5, 8.5));
        d = std::min(d, sdf::round_cone(p, elbow, wrist, 8.5, 7.5));
    }
    return d;
}

Hit scene(Vec3 world) {
    Vec3 p = sdf::rotate_y(world, kYaw);
    Hit h{1e9, FigureMaterial::kNone};
    for (double side : {-1.0, 1.0}) {
        h = closer(
            h, {sdf::box(p - Vec3(side * 9, 4, 5), Vec3(6.5, 4, 11), 3), FigureMaterial::kBoot});
        h = closer(h, {sdf::capsule(p, Vec3(side * 9, 9, 0), Vec3(side * 8, 58, 0), 5.5),
                       FigureMaterial::kMetal});
        h = closer(h, {sdf::sphere(p - Vec3(side * 8.5, 33, 1.5), 6.8), FigureMaterial::kMetal});
        h = closer(h, {sdf::sphere(p - Vec3(side * 30, 77, 11), 6.5), FigureMaterial::kMetal});
    }
    double body = coat(p);
    FigureMaterial coat_material =
        std::fabs(p.y - 101) < 3.2 ? FigureMaterial::kBelt : FigureMaterial::kCoat;
    h = closer(h, {body, coat_material});
    h = closer(h, {sleeves(p), FigureMaterial::kSleeve});
    // Buttons down the coat's front.
    for (double y : {70.0, 86.0, 118.0, 132.0})
        h = closer(
            h, {sdf::sphere(p - Vec3(7, y, 21.5 - (y - 50) * 0.1), 2.2), FigureMaterial::kMetal});

    // Scarf: a wrap round the neck and a tail blown back over the shoulder.
    h = closer(h, {sdf::torus(p - Vec3(0, 152, 0), 12.5, 5.5), FigureMaterial::kScarf});
    double tail = std::min(sdf::capsule(p, Vec3(-6, 150, 13), Vec3(-12, 128, 19), 4.8),
                           sdf::capsule(p, Vec3(-12, 128, 19), Vec3(-17, 110, 17), 4.2));
    h = closer(h, {tail, FigureMaterial::kScarf});

    // Neck and head: a rounded box with a glowing visor slit across the front.
    h = closer(h, {sdf::capsule(p, Vec3(0, 150, 0), Vec3(0, 162, 0), 7), FigureMaterial::kMetal});
    double head = sdf::box(p - Vec3(0, 170, 2), Vec3(12, 11.5, 12), 6);
    h = closer(h, {head, FigureMaterial::kMetal});
    double visor = sdf::box(p - Vec3(0, 170, 12.5), Vec3(9.5, 2.2, 3), 1.5);
    h = closer(h, {visor, FigureMaterial::kGlow});
    for (double side : {-1.0, 1.0}) {
        Vec3 q = p - Vec3(side * 12.5, 168, 2);
        h = closer(h, {sdf::cylinder(Vec3(q.y, q.x, q.z), 4, 2.2, 1), FigureMaterial::kMetal});
    }

    // Hat: brim, crown and a red band.
    double brim = sdf::cylinder(p - Vec3(0, 181, 1), 24, 1.4, 1);
    double crown = sdf::cylinder(p - Vec3(0, 189, 1), 14.5, 8, 3.5);
    double dent = sdf::sphere(p - Vec3(0, 201, 1), 8);
    crown = std::max(crown, -dent);
    h = closer(h, {std::min(brim, crown), std::fabs(p.y - 183.8) < 1.8 && crown < brim
                                              ? FigureMaterial::kScarf
                                              : FigureMaterial::kHat});
    return h;
}

Vec3 normal_at(Vec3 p) {
    const double e = 0.25;
    return normalize(Vec3(scene(p + Vec3(e, 0, 0)).d - scene(p - Vec3(e, 0, 0)).d,
                          scene(p + Vec3(0, e, 0)).d - scene(p - Vec3(0, e, 0)).d,
                          scene(p + Vec3(0, 0, e)).d - scene(p - Vec3(0, 0, e)).d));
}

double occlusion(Vec3 p, Vec3 n) {
    double occ = 0, weight = 1;
    for (int i = 1; i <= 4; ++i) {
        double step = 3.0 * i;
        occ += weight * (step - scene(p + n * step).d) / step;
        weight *= 0.6;
    }
    return clamp01(1 - 0.6 * occ);
}

double shade(Vec3 p, FigureMaterial m) {
    Vec3 n = normal_at(p);
    if (m == FigureMaterial::kGlow) return 0.4 + 0.35 * std::pow(std::max(0.0, n.z), 6.0);
    const Vec3 key = normalize(Vec3(-0.75, 0.45, 0.5));
    const Vec3 rim = normalize(Vec3(0.85, 0.25, -0.45));
    const Vec3 eye(0, 0, 1);
    double diffuse = std::max(0.0, dot(n, key));
    double back = std::pow(std::max(0.0, dot(n, rim)), 2.0);
    double light = 0.1 + 0.72 * diffuse * occlusion(p, n) + 0.45 * back;
    if (m == FigureMaterial::kMetal || m == FigureMaterial::kBoot) {
        Vec3 half = normalize(key + eye);
        light += 0.55 * std::pow(std::max(0.0, dot(n, half)), 24.0);
    }
    return clamp01(light);
}

struct Sample {
    FigureMaterial m = FigureMaterial::kNone;
    double light = 0;
    double depth = -1e9;
};

Sample trace(double sx, double sy) {
    Vec3 p(sx - kCentreX, kGround - sy, 80);
    for (int i = 0; i < 160; ++i) {
        Hit h = scene(p);
        if (h.d < 0.05) return {h.m, shade(p, h.m), p.z};
        p.z -= std::max(h.d, 0.05);
        if (p.z < -80) break;
    }
    return {};
}

}  // namespace

FigureRender render_figure() {
    FigureRender out{IndexedImage(320, 200), GreyGrid(320, 200), IndexedImage(320, 200)};
    GreyGrid depth(320, 200, -1e9);
    parallel_rows(200, [&](int y) {
        for (int x = kLeft; x < kRight; ++x) {
            std::array<int, 9> votes{};
            std::array<double, 9> light{};
            double nearest = -1e9;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    Sample s = trace(x + (i + 0.5) / kSamples, y + (j + 0.5) / kSamples);
                    ++votes[size_t(s.m)];
                    light[size_t(s.m)] += s.light;
                    nearest = std::max(nearest, s.depth);
                }
            // The pixel belongs to the figure when most of it is covered, and takes the
            // material that covers most of it.
            if (votes[0] * 2 > kSamples * kSamples) continue;
            size_t best = 1;
            for (size_t m = 2; m < votes.size(); ++m)
                if (votes[m] > votes[best]) best = m;
            out.material.at(x, y) = uint8_t(best);
            out.light.at(x, y) = light[best] / votes[best];
            depth.at(x, y) = nearest;
        }
    });
    // A dark line where the surface behind steps away from the one in front: arms against
    // the coat, the scarf against the chest.
    for (int y = 1; y < 199; ++y)
        for (int x = kLeft + 1; x < kRight - 1; ++x) {
            if (out.material.at(x, y) == 0) continue;
            double here = depth.at(x, y);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                uint8_t other = out.material.at(x + dx, y + dy);
                double there = depth.at(x + dx, y + dy);
                bool other_part = other != out.material.at(x, y);
                if (other != 0 && here < there - (other_part ? 1.5 : 5)) out.contour.at(x, y) = 1;
            }
        }
    return out;
}

}  // namespace art
