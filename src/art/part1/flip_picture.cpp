// A dusk landscape: a violet sky with a low moon, three ranges of mountains fading into the
// haze, and a still lake that mirrors them with a broken path of moonlight.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/grid.h"
#include "art/noise.h"
#include "art/part1/part1_art.h"
#include "art/quantise.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kColours = 235;
constexpr double kWaterline = 134;
constexpr Vec3 kMoonCentre{236, 84, 0};
constexpr double kMoonRadius = 15;

Vec3 sky(double x, double y) {
    double t = clamp01(y / kWaterline);
    const Vec3 zenith(0.02, 0.025, 0.10), high(0.10, 0.07, 0.26), low(0.42, 0.20, 0.42),
        glow(0.86, 0.50, 0.44);
    Vec3 c = t < 0.45  ? mix(zenith, high, t / 0.45)
             : t < 0.8 ? mix(high, low, (t - 0.45) / 0.35)
                       : mix(low, glow, (t - 0.8) / 0.2);
    // The moon's halo.
    double d = std::hypot(x - kMoonCentre.x, (y - kMoonCentre.y) * 1.1);
    c += Vec3(0.55, 0.5, 0.55) * (0.35 * std::exp(-d / 22.0) + 0.12 * std::exp(-d / 70.0));
    // Thin streaks of cloud, lit from below by the afterglow.
    double band =
        std::exp(-std::pow((y - 58) / 16.0, 2)) + 0.7 * std::exp(-std::pow((y - 100) / 8.0, 2));
    double cloud = fbm(x / 70.0, y / 9.0, 41, 5) * 0.5 + 0.5;
    cloud = smoothstep(0.52, 0.8, cloud) * band;
    c = mix(c, Vec3(0.55, 0.32, 0.48) * (0.55 + 0.6 * t), cloud * 0.6);
    if (d < kMoonRadius + 1) {
        double edge = smoothstep(kMoonRadius + 0.7, kMoonRadius - 0.7, d);
        // Faint maria on the disc.
        double maria = fbm((x - kMoonCentre.x) / 6.0, (y - kMoonCentre.y) / 6.0, 77, 3);
        Vec3 disc = Vec3(1.0, 0.95, 0.86) * (0.92 - 0.14 * smoothstep(0.05, 0.4, maria));
        c = mix(c, disc, edge);
    }
    return c;
}

struct Range {
    double base;    // row of the range's foot at the waterline
    double height;  // tallest peak in rows
    double scale;   // pixels per noise unit
    uint32_t seed;
    Vec3 lit, shade;  // colours of the slopes towards and away from the moon
    double haze;      // how much of the sky's colour lies over it
};

const Range kRanges[3] = {
    {kWaterline, 62, 95, 11, {0.36, 0.28, 0.52}, {0.20, 0.16, 0.36}, 0.55},
    {kWaterline, 44, 64, 23, {0.20, 0.17, 0.38}, {0.09, 0.08, 0.22}, 0.3},
    {kWaterline, 24, 40, 37, {0.07, 0.07, 0.16}, {0.03, 0.03, 0.08}, 0.08},
};

double ridge_noise(const Range& r, double x) {
    double n = ridged_fbm(x / r.scale, 0.5, r.seed, 6, 0.5);
    double roll = fbm(x / (r.scale * 3), 3.5, r.seed + 5, 2) * 0.5 + 0.5;
    return r.height * (0.25 + 0.75 * n) * (0.45 + 0.75 * roll);
}

// The ridges depend on x alone: tabulated once at a quarter pixel and read back linearly.
class RidgeTable {
  public:
    static constexpr double kFrom = -160, kTo = 480, kStep = 0.25;

    RidgeTable() {
        for (int r = 0; r < 3; ++r)
            for (double x = kFrom; x <= kTo + kStep; x += kStep)
                heights_[r].push_back(ridge_noise(kRanges[r], x));
    }

    double at(int range, double x) const {
        double pos = (std::clamp(x, kFrom, kTo) - kFrom) / kStep;
        size_t i = size_t(pos);
        double f = pos - double(i);
        return lerp(heights_[range][i], heights_[range][i + 1], f);
    }

  private:
    std::vector<double> heights_[3];
};

const RidgeTable& ridges() {
    static const RidgeTable table;
    return table;
}

double ridge_height(const Range& r, double x) {
    return ridges().at(int(&r - kRanges), x);
}

// The haze over a range takes the sky's colour just above its foot, without the clouds.
Vec3 mist_colour(double x, const Range& r) {
    double t = clamp01((r.base - 4) / kWaterline);
    Vec3 c = mix(Vec3(0.42, 0.20, 0.42), Vec3(0.86, 0.50, 0.44), clamp01((t - 0.8) / 0.2));
    double d = std::hypot(x - kMoonCentre.x, (r.base - 4 - kMoonCentre.y) * 1.1);
    return c + Vec3(0.55, 0.5, 0.55) * (0.35 * std::exp(-d / 22.0) + 0.12 * std::exp(-d / 70.0));
}

// The landscape above the waterline: sky, then each range in front of the one before.
Vec3 land(double x, double y) {
    Vec3 c = sky(x, y);
    for (const Range& r : kRanges) {
        double top = r.base - ridge_height(r, x);
        if (y < top) continue;
        // Faces: the light side and the shadow side of each ridge, split along lines that run
        // down from the peaks; lower down the faces grow broader.
        double below = y - top;
        double w = 1.5 + below * 0.9;
        double slope = (ridge_height(r, x + w) - ridge_height(r, x - w)) / w;
        double towards_moon = x < kMoonCentre.x ? slope : -slope;
        double lit = smoothstep(-0.25, 0.25, towards_moon) * 0.8 + 0.2 * (1 - below / r.height);
        Vec3 rock = mix(r.shade, r.lit, clamp01(lit));
        // Snow on the far peaks, catching the moon.
        if (&r == &kRanges[0] && below < 7 && ridge_height(r, x) > 38)
            rock = mix(rock, Vec3(0.62, 0.58, 0.78), (1 - below / 7) * clamp01(lit));
        // Mist gathers at the foot of each range.
        double mist = smoothstep(r.base - 14, r.base, y) * 0.3 + r.haze;
        c = mix(rock, mist_colour(x, r), clamp01(mist));
    }
    // Trees along the near shore.
    double treeline = kWaterline - 3 - 6 * (fbm(x / 9.0, 8.5, 91, 3) * 0.5 + 0.5);
    double pine = std::fabs(std::fmod(x + 1000, 7.0) - 3.5);
    double pine_top = treeline -
                      (8 + 7 * (hash3(int(std::floor((x + 1000) / 7)), 0, 5) % 100) / 100.0) +
                      pine * 2.6;
    // The shores slope down into the lake at their ends.
    double end_left = smoothstep(118, 84, x), end_right = smoothstep(286, 312, x);
    double shore = std::max(end_left, end_right);
    double cut = kWaterline - (kWaterline - std::min(treeline, pine_top)) * shore;
    if (shore > 0.02 && y > cut) c = Vec3(0.015, 0.015, 0.04);
    return c;
}

Vec3 scene(double x, double y) {
    if (y < kWaterline) return land(x, y);
    // The lake: the land mirrored, broken by ripples that grow toward the viewer.
    double depth = (y - kWaterline) / (kHeight - kWaterline);
    double wave = fbm(x / (30 - 12 * depth), y / 1.6, 63, 3);
    double mirror_y = 2 * kWaterline - y + wave * (1 + 5 * depth);
    double mirror_x = x + wave * (1 + 5 * depth);
    Vec3 c = land(mirror_x, std::clamp(mirror_y, 0.0, kWaterline - 0.01)) * (0.62 - 0.2 * depth);
    c = mix(c, Vec3(0.05, 0.05, 0.16), 0.25 + 0.25 * depth);
    // The moon's path: glints that scatter wider near the shore.
    double spread = 10 + 34 * depth;
    double dx = std::fabs(x - kMoonCentre.x) / spread;
    double glint = smoothstep(0.55, 0.85, wave * 0.5 + 0.5 + 0.25 * std::sin(y * 2.1));
    c += Vec3(0.9, 0.85, 0.8) * glint * std::exp(-dx * dx * 2.5) * (0.9 - 0.4 * depth);
    // The waterline itself catches the glow.
    c += Vec3(0.35, 0.22, 0.3) * std::exp(-(y - kWaterline) * 1.2);
    return c;
}

}  // namespace

Picture make_flip_picture() {
    ColourGrid colour = render_supersampled<Vec3>(kWidth, kHeight, 3, scene);
    // A few stars in the upper sky.
    Rng rng(1201);
    for (int i = 0; i < 70; ++i) {
        int x = rng.range(0, kWidth - 1), y = rng.range(0, 80);
        if (std::hypot(x - kMoonCentre.x, y - kMoonCentre.y) < 40) continue;
        double b = rng.chance(0.15) ? 0.7 : rng.uniform(0.15, 0.35);
        colour.at(x, y) += Vec3(b, b, b * 1.1) * (1 - y / 100.0);
    }
    for (auto& c : colour.cells) c = Vec3(clamp01(c.x), clamp01(c.y), clamp01(c.z));

    Picture p{IndexedImage(kWidth, kHeight), {}};
    p.image = quantise_and_dither(colour, kColours - 1, 1, p.palette, 1.0 / 48);
    return p;
}

void check_flip_picture(const Picture& picture, RuleReport& report) {
    const IndexedImage& img = picture.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail("flip_picture", "%dx%d, not 320x200", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] >= kColours) {
            report.fail("flip_picture", "pixel (%zu, %zu) has colour %u, above 234", i % kWidth,
                        i / kWidth, img.pixels[i]);
            return;
        }
    if (!(picture.palette[0] == Rgb6{}))
        report.fail("flip_picture", "colour 0, the flip's background, is not black");
    for (int i = kColours; i < 256; ++i)
        if (!(picture.palette[i] == Rgb6{}))
            report.fail("flip_picture", "unused colour %d is set", i);
}

}  // namespace art
