// Clouds over the sea at night: a bank of cumulus lit from behind by a high moon, silver at the
// edges that face it, over a dark sea with long swells and a broken path of moonlight.
#include <algorithm>
#include <cmath>

#include "art/grid.h"
#include "art/noise.h"
#include "art/part3/part3_art.h"
#include "art/quantise.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int kWidth = 320, kHeight = 200;
constexpr int kColours = 108;  // pixels 0..107, shown in DAC colours 128..235
constexpr double kHorizon = 132;
constexpr double kMoonX = 238, kMoonY = 34, kMoonRadius = 12;

Vec3 bare_sky(double x, double y) {
    double t = clamp01(y / kHorizon);
    Vec3 c = mix(Vec3(0.01, 0.012, 0.05), Vec3(0.07, 0.09, 0.24), std::pow(t, 1.4));
    double d = std::hypot(x - kMoonX, y - kMoonY);
    c += Vec3(0.42, 0.45, 0.6) * (0.30 * std::exp(-d / 18.0) + 0.14 * std::exp(-d / 65.0));
    return c;
}

// Cloud density 0..1: a bank of heaped cloud across the middle of the sky and thin streaks
// above it.
double cloud_density(double x, double y) {
    double bank = std::exp(-std::pow((y - 92) / 26.0, 2));
    double heaps = fbm(x / 62.0, y / 26.0, 501, 6, 0.55) * 0.5 + 0.5;
    double streaks =
        std::exp(-std::pow((y - 26) / 10.0, 2)) * (fbm(x / 90.0, y / 6.0, 577, 5) * 0.5 + 0.5);
    double d = smoothstep(0.62 - 0.3 * bank, 0.78 - 0.22 * bank, heaps) * (0.25 + 0.75 * bank);
    d += smoothstep(0.55, 0.8, streaks) * 0.45;
    return clamp01(d) * smoothstep(kHorizon + 2, kHorizon - 14, y);
}

Vec3 sky(double x, double y) {
    Vec3 c = bare_sky(x, y);
    double d = std::hypot(x - kMoonX, y - kMoonY);
    if (d < kMoonRadius + 1) {
        // Soft grey seas toward the upper left of the disc, not enough to read as a face.
        double maria = fbm((x - kMoonX) / 3.0 + 7.0, (y - kMoonY) / 3.0, 533, 2) * 0.5 + 0.5;
        double west = smoothstep(4.0, -6.0, (x - kMoonX) + (y - kMoonY) * 0.6);
        Vec3 disc = Vec3(0.96, 0.96, 0.9) * (0.96 - 0.09 * maria * west);
        c = mix(c, disc, smoothstep(kMoonRadius + 0.7, kMoonRadius - 0.7, d));
    }
    double density = cloud_density(x, y);
    if (density <= 0.001) return c;
    // Light reaching the point through the cloud between it and the moon.
    double dx = kMoonX - x, dy = kMoonY - y, len = std::hypot(dx, dy);
    double optical = 0;
    for (int i = 1; i <= 6; ++i) {
        double s = 2.5 * i / len;
        optical += cloud_density(x + dx * s, y + dy * s);
    }
    double lit = std::exp(-optical * 0.9);
    double near_moon = std::exp(-d / 90.0);
    Vec3 shadowed(0.045, 0.05, 0.13), silver(0.86, 0.88, 0.98);
    Vec3 cloud = mix(shadowed, silver, lit * (0.45 + 0.55 * near_moon));
    // Thin edges glow where the moon shines through them.
    cloud += Vec3(0.25, 0.26, 0.34) * (1 - density) * lit * near_moon;
    cloud = mix(cloud, Vec3(0.10, 0.11, 0.24), 0.3 * smoothstep(kHorizon - 40, kHorizon, y));
    return mix(c, cloud, density);
}

Vec3 sea(double x, double y) {
    double depth = (y - kHorizon) / (kHeight - kHorizon);
    // Long swells, finer toward the horizon.
    double swell = fbm(x / (60.0 - 35.0 * depth) + 3.0, y / (0.8 + 2.4 * depth), 541, 4);
    double mirror_y = std::clamp(2 * kHorizon - y + swell * (2 + 10 * depth), 0.0, kHorizon - 1);
    Vec3 c = sky(x + swell * 6 * depth, mirror_y) * (0.45 - 0.15 * depth);
    c = mix(c, Vec3(0.012, 0.02, 0.07), 0.35 + 0.3 * depth);
    // The moon's path, glittering on the crests and wider toward the viewer.
    double spread = 6 + 40 * depth;
    double across = (x - kMoonX) / spread;
    double crest = smoothstep(0.15, 0.65, swell * 0.5 + 0.5 + 0.3 * std::sin(y * 1.9 + x * 0.05));
    c += Vec3(0.85, 0.86, 0.9) * crest * std::exp(-across * across * 2.2) * (0.85 - 0.35 * depth);
    // Elsewhere the crests only catch the sky's faint glow.
    c += Vec3(0.05, 0.06, 0.12) * crest * (0.4 + 0.6 * std::exp(-std::fabs(x - kMoonX) / 120.0));
    c += Vec3(0.12, 0.13, 0.22) * std::exp(-(y - kHorizon) * 0.8);
    return c;
}

Vec3 scene(double x, double y) {
    return y < kHorizon ? sky(x, y) : sea(x, y);
}

}  // namespace

Picture make_morph_picture() {
    ColourGrid colour = render_supersampled<Vec3>(kWidth, kHeight, 3, scene);
    Rng rng(3105);
    for (int i = 0; i < 90; ++i) {  // stars where the cloud is thin
        int x = rng.range(0, kWidth - 1), y = rng.range(0, int(kHorizon) - 30);
        if (std::hypot(x - kMoonX, y - kMoonY) < 30 || cloud_density(x + 0.5, y + 0.5) > 0.2)
            continue;
        double b = rng.chance(0.12) ? 0.6 : rng.uniform(0.12, 0.3);
        colour.at(x, y) += Vec3(b, b, b * 1.1);
    }
    for (auto& c : colour.cells) c = Vec3(clamp01(c.x), clamp01(c.y), clamp01(c.z));

    Picture p{IndexedImage(kWidth, kHeight), {}};
    p.image = quantise_and_dither(colour, kColours, 0, p.palette, 1.0 / 56);
    return p;
}

void check_morph_picture(const Picture& picture, RuleReport& report) {
    const char* name = "morph_picture";
    const IndexedImage& img = picture.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail(name, "%dx%d, not 320x200", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] >= kColours) {
            report.fail(name, "pixel (%zu, %zu) has colour %u, above 107", i % kWidth, i / kWidth,
                        img.pixels[i]);
            return;
        }
    for (int i = 128; i < 256; ++i)
        if (!(picture.palette[i] == Rgb6{})) {
            report.fail(name, "colour %d is set; only colours 0..127 are loaded", i);
            return;
        }
}

}  // namespace art
