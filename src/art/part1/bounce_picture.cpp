// A chrome ball floating over an endless grid under a night sky, in one ramp of blue-greys.
#include <algorithm>
#include <cmath>

#include "art/dither.h"
#include "art/grid.h"
#include "art/part1/part1_art.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 150;
constexpr int kFirst = 1;    // darkest of the ramp
constexpr int kShades = 25;  // colours 1..25

constexpr Vec3 kBall{0, 1.15, 0};
constexpr double kRadius = 1.0;
const Vec3 kLight = normalize(Vec3(-0.5, 0.55, -0.7));

double sky(Vec3 d) {
    double up = std::max(d.y, 0.0);
    double glow = 0.5 * std::exp(-up * 3.2) + 0.4 * std::pow(clamp01(1 - up), 40.0);
    double toward = std::max(0.0, dot(d, kLight));
    double moon = smoothstep(0.9985, 0.9992, toward) * 1.2 + std::pow(toward, 10.0) * 0.3 +
                  std::pow(toward, 2.0) * 0.22;
    return 0.05 + glow + moon;
}

// The floor: faint tiles with bright grid lines, the ball's soft shadow, fog at distance.
double floor_at(Vec3 p, double distance) {
    auto line = [](double v) {
        double f = std::fabs(v - std::round(v));
        return smoothstep(0.03, 0.01, f) + 0.25 * smoothstep(0.12, 0.0, f);
    };
    double grid = std::max(line(p.x), line(p.z));
    double tile = ((int(std::floor(p.x)) + int(std::floor(p.z))) & 1) ? 0.1 : 0.07;
    double v = tile + 0.7 * std::min(grid, 1.0);
    double d = std::hypot(p.x - kBall.x + 0.35, p.z - kBall.z - 0.3);
    v *= 0.12 + 0.88 * smoothstep(0.15, 1.3, d);
    double fog = 1 - std::exp(-distance / 14.0);
    return lerp(v, sky(Vec3(0, 0.0, 1)), fog);
}

double trace(Vec3 origin, Vec3 dir, int depth) {
    Vec3 oc = origin - kBall;
    double b = dot(oc, dir), c = dot(oc, oc) - kRadius * kRadius;
    double disc = b * b - c;
    double t_ball = disc > 0 ? -b - std::sqrt(disc) : -1;
    double t_floor = dir.y < 0 ? -origin.y / dir.y : -1;
    if (t_ball > 1e-4 && (t_floor < 0 || t_ball < t_floor)) {
        Vec3 p = origin + dir * t_ball;
        Vec3 n = normalize(p - kBall);
        Vec3 r = reflect(dir, n);
        double fresnel = 0.65 + 0.35 * std::pow(1 - std::max(0.0, -dot(dir, n)), 3.0);
        double env = depth < 3 ? trace(p + n * 1e-3, r, depth + 1) : sky(r);
        return 0.03 + env * fresnel * 0.95;
    }
    if (t_floor > 0) return floor_at(origin + dir * t_floor, t_floor);
    return sky(dir);
}

}  // namespace

Picture make_bounce_picture() {
    const Vec3 eye(0.0, 1.5, -2.8);
    const Vec3 forward = normalize(Vec3(0, 1.05, 0) - eye);
    const Vec3 right = normalize(cross(Vec3(0, 1, 0), forward));
    const Vec3 up = cross(forward, right);
    const double zoom = 1.25;
    GreyGrid light = render_supersampled<double>(kWidth, kHeight, 3, [&](double x, double y) {
        double u = (x - kWidth / 2.0) / (kHeight / 2.0), v = (kHeight / 2.0 - y) / (kHeight / 2.0);
        Vec3 dir = normalize(forward * zoom + right * u + up * v);
        return trace(eye, dir, 0);
    });
    // Stars above the horizon glow.
    Rng rng(1125);
    for (int i = 0; i < 40; ++i) {
        int x = rng.range(0, kWidth - 1), y = rng.range(0, 40);
        if (light.at(x, y) < 0.25) light.at(x, y) += rng.uniform(0.15, 0.45);
    }

    for (double& v : light.cells) v = std::pow(clamp01(v), 0.85);
    Picture p{dither_grid_to_ramp(light, kFirst, kShades), {}};
    // Blue-grey ramp: deep slate to a cold white, bluer in the shadows.
    for (int i = 0; i < kShades; ++i) {
        double t = double(i) / (kShades - 1);
        Vec3 c = mix(Vec3(0.03, 0.05, 0.12), Vec3(0.82, 0.88, 0.95), std::pow(t, 0.9));
        p.palette[kFirst + i] = to_rgb6(c);
    }
    return p;
}

void check_bounce_picture(const Picture& picture, RuleReport& report) {
    const IndexedImage& img = picture.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail("bounce_picture", "%dx%d, not 240x150", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] > 25) {
            report.fail("bounce_picture", "pixel (%zu, %zu) has colour %u, above 25", i % kWidth,
                        i / kWidth, img.pixels[i]);
            return;
        }
    if (!(picture.palette[0] == Rgb6{})) report.fail("bounce_picture", "colour 0 is not black");
    for (int i = 1; i < 256; ++i) {
        Rgb6 c = picture.palette[i];
        if (i > 25 && !(c == Rgb6{})) report.fail("bounce_picture", "unused colour %d is set", i);
        if (c.r > 60 || c.g > 60 || c.b > 60)
            report.fail("bounce_picture", "colour %d has a component above 60", i);
    }
}

}  // namespace art
