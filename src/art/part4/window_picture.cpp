// A sunrise over a river valley: the sun coming up in a notch of the far mountains, clouds lit
// gold from below, mist in the valley, the river carrying the sun's path toward the viewer
// between dark wooded hills whose crests catch the first light.
#include <algorithm>
#include <cmath>

#include "art/grid.h"
#include "art/noise.h"
#include "art/part4/part4_art.h"
#include "art/quantise.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr double kHorizon = 112;
constexpr double kSunX = 163, kSunY = 108, kSunRadius = 15;

Vec3 sky(double x, double y, bool with_sun = true) {
    double t = clamp01(y / kHorizon);
    const Vec3 zenith(0.05, 0.07, 0.24), high(0.22, 0.20, 0.46), low(0.78, 0.44, 0.42),
        glow(1.0, 0.72, 0.38);
    Vec3 c = t < 0.4   ? mix(zenith, high, t / 0.4)
             : t < 0.8 ? mix(high, low, (t - 0.4) / 0.4)
                       : mix(low, glow, (t - 0.8) / 0.2);
    double d = std::hypot(x - kSunX, (y - kSunY) * 1.3);
    c += Vec3(1.0, 0.62, 0.25) * (0.55 * std::exp(-d / 26.0) + 0.18 * std::exp(-d / 90.0));
    // Banks of cloud whose undersides take the sun's colour.
    double band =
        std::exp(-std::pow((y - 34) / 14.0, 2)) + 0.8 * std::exp(-std::pow((y - 72) / 9.0, 2));
    double n = fbm(x / 64.0, y / 10.0, 517, 5) * 0.5 + 0.5;
    double cloud = smoothstep(0.5, 0.78, n) * band;
    double under = clamp01((fbm(x / 64.0, (y - 3) / 10.0, 517, 5) * 0.5 + 0.5 - n) * 6 + 0.4);
    Vec3 lit = mix(Vec3(0.42, 0.26, 0.44), Vec3(1.0, 0.68, 0.42), under * (0.4 + 0.6 * t));
    c = mix(c, lit, cloud * 0.8);
    if (with_sun && d < kSunRadius + 1)
        c = mix(c, Vec3(1.0, 0.96, 0.78), smoothstep(kSunRadius + 0.7, kSunRadius - 0.7, d));
    return c;
}

double far_ridge(double x) {
    // A notch where the sun comes up, shoulders to either side.
    double notch = 9 * std::exp(-std::pow((x - kSunX) / 22.0, 2));
    double shoulders = 20 * std::exp(-std::pow((x - 95) / 60.0, 2)) +
                       26 * std::exp(-std::pow((x - 250) / 55.0, 2));
    return kHorizon - 6 - shoulders + notch - 8 * ridged_fbm(x / 40.0, 1.5, 611, 5);
}

double mid_ridge(double x) {
    return kHorizon + 12 - 22 * std::exp(-std::pow((x - 30) / 70.0, 2)) -
           16 * std::exp(-std::pow((x - 300) / 50.0, 2)) -
           7 * (fbm(x / 35.0, 4.5, 613, 4) * 0.5 + 0.5);
}

// The river's centre line at a row below the horizon, winding toward the viewer.
double river_centre(double y) {
    double v = (y - kHorizon) / (kHeight - kHorizon);
    return kSunX + 38 * std::sin(v * 3.4 + 0.3) * v - 20 * v;
}

double river_half_width(double y) {
    double v = (y - kHorizon) / (kHeight - kHorizon);
    return 2 + 38 * v * v + 6 * v;
}

Vec3 valley(double x, double y) {
    double v = (y - kHorizon) / (kHeight - kHorizon);
    double centre = river_centre(y), half = river_half_width(y);
    double across = (x - centre) / half;
    // Fields and woods on the valley floor, darker toward the viewer.
    double field = fbm(x / 18.0, y / 6.0, 619, 4) * 0.5 + 0.5;
    Vec3 ground = mix(Vec3(0.16, 0.16, 0.10), Vec3(0.30, 0.24, 0.12), field);
    ground = ground * (0.95 - 0.5 * v);
    // Warm light from the low sun on the far fields.
    ground += Vec3(0.35, 0.20, 0.08) * std::exp(-v * 5) * (0.5 + 0.5 * field);
    // Hedgerows between the fields, closer together toward the horizon, and clumps of trees
    // whose tops catch the light.
    double furrow = 3.0 / (v + 0.06) + 0.6 * fbm(x / 30.0, 2.5, 627, 2);
    double hedge = std::fabs(furrow - std::round(furrow));
    if (hedge < 0.05 + 0.04 * v) ground = ground * 0.45;
    double clump = fbm(x / (6 + 14 * v), y / (3 + 8 * v), 629, 3);
    if (clump > 0.42)
        ground = mix(Vec3(0.07, 0.08, 0.05), Vec3(0.5, 0.3, 0.12) * (1 - v),
                     clamp01((clump - 0.42) * 2.5) * 0.5);
    Vec3 c = ground;
    if (std::fabs(across) < 1) {
        // Water: the sky mirrored, the sun's path broken by ripples.
        double ripple = fbm(x / (20 - 8 * v), y / 1.5, 621, 3);
        double my = 2 * kHorizon - y + ripple * (1 + 4 * v);
        Vec3 mirrored = sky(x + ripple * 3, std::clamp(my, 0.0, kHorizon - 1)) * 0.7;
        double path = std::exp(-std::pow((x - kSunX - ripple * 6) / (6 + 30 * v), 2));
        double glint = smoothstep(0.45, 0.8, ripple * 0.5 + 0.5 + 0.2 * std::sin(y * 1.7));
        mirrored += Vec3(1.0, 0.78, 0.4) * path * glint * (1.0 - 0.5 * v);
        double bank = smoothstep(1.0, 0.8, std::fabs(across));
        c = mix(ground * 0.6, mirrored, bank);
    }
    // Morning mist lying over the valley floor.
    double mist = std::exp(-v * 6) * (0.6 + 0.4 * fbm(x / 50.0, y / 5.0, 623, 3));
    c = mix(c, Vec3(0.92, 0.66, 0.52), clamp01(mist * 0.7));
    return c;
}

// The wooded hills at the sides of the picture, in front of everything.
struct Hill {
    double crest(double x) const {
        return base - height * std::exp(-std::pow((x - centre) / spread, 2)) +
               4 * fbm(x / 9.0, seed * 0.1, seed, 3);
    }
    double base, height, centre, spread;
    uint32_t seed;
};

const Hill kHills[2] = {{206, 82, -10, 95, 631}, {210, 74, 335, 80, 637}};

Vec3 scene(double x, double y) {
    Vec3 c = y < kHorizon + 14 ? sky(x, y) : valley(x, y);
    double far = far_ridge(x);
    if (y >= far && y < kHorizon + 14) {
        double below = y - far;
        Vec3 rock = mix(Vec3(0.46, 0.30, 0.46), Vec3(0.30, 0.20, 0.36), clamp01(below / 20));
        // Rim of light along the crest nearest the sun.
        rock +=
            Vec3(0.6, 0.34, 0.14) * std::exp(-below / 2.5) * std::exp(-std::fabs(x - kSunX) / 70);
        c = mix(rock, sky(x, kHorizon - 2, false), 0.45);
    }
    double mid = mid_ridge(x);
    if (y >= mid && y < kHorizon + 24) {
        double below = y - mid;
        Vec3 wood = mix(Vec3(0.24, 0.16, 0.24), Vec3(0.14, 0.10, 0.16), clamp01(below / 16));
        wood += Vec3(0.4, 0.22, 0.1) * std::exp(-below / 2.0) * 0.6;
        c = mix(wood, sky(x, kHorizon - 2, false), 0.25);
        if (y >= kHorizon + 14)
            c = mix(c, valley(x, y), smoothstep(kHorizon + 14, kHorizon + 24, y));
    }
    for (const Hill& h : kHills) {
        double top = h.crest(x);
        if (y < top - 6) continue;
        double below = y - top;
        // Tree crowns along the crest: round bumps of varying size in the outline.
        double cell = std::floor((x + 1000.0) / 7.0);
        double size = 2.5 + (hash3(int(cell), 0, h.seed) % 100) / 40.0;
        double across = (std::fmod(x + 1000.0, 7.0) - 3.5) / 3.5;
        if (below < -size * std::sqrt(std::max(0.0, 1 - across * across))) continue;
        below = std::max(below, 0.0);
        double leaf = fbm(x / 4.0, y / 4.0, h.seed + 1, 3) * 0.5 + 0.5;
        Vec3 tree = mix(Vec3(0.05, 0.06, 0.05), Vec3(0.13, 0.12, 0.08), leaf);
        double facing = h.centre < kSunX ? 1.0 : 0.7;
        tree += Vec3(0.55, 0.32, 0.12) * std::exp(-below / 3.0) * facing;
        c = tree * (1.0 - 0.35 * clamp01((y - top) / 60));
    }
    return c;
}

}  // namespace

Picture make_window_picture() {
    ColourGrid colour = render_supersampled<Vec3>(kWidth, kHeight, 3, scene);
    // The last stars in the high sky.
    Rng rng(4101);
    for (int i = 0; i < 40; ++i) {
        int x = rng.range(0, kWidth - 1), y = rng.range(0, 34);
        double b = rng.uniform(0.1, 0.3) * (1 - y / 40.0);
        colour.at(x, y) += Vec3(b, b, b);
    }
    for (auto& c : colour.cells) c = Vec3(clamp01(c.x), clamp01(c.y), clamp01(c.z));

    Picture p{IndexedImage(kWidth, kHeight), {}};
    p.image = quantise_and_dither(colour, kLandscapeColours - 1, 1, p.palette, 1.0 / 48);
    // Brass, from deep shadow to the glint of polished edges.
    const Vec3 brass[] = {{0.06, 0.035, 0.01},
                          {0.30, 0.18, 0.05},
                          {0.62, 0.42, 0.14},
                          {0.86, 0.66, 0.30},
                          {1.0, 0.92, 0.64}};
    p.palette.ramp(kBrassFirst, kBrassColours, brass);
    return p;
}

void check_window_picture(const Picture& picture, RuleReport& report) {
    const IndexedImage& img = picture.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail("window_picture", "%dx%d, not 320x200", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] >= kLandscapeColours) {
            report.fail("window_picture", "pixel (%zu, %zu) has colour %u, above 197", i % kWidth,
                        i / kWidth, img.pixels[i]);
            return;
        }
    if (!(picture.palette[0] == Rgb6{}))
        report.fail("window_picture", "colour 0, which the flip-in clears with, is not black");
    for (int i = kBrassFirst + kBrassColours; i < 256; ++i)
        if (!(picture.palette[i] == Rgb6{}))
            report.fail("window_picture", "unused colour %d is set", i);
}

}  // namespace art
