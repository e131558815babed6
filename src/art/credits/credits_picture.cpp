// The last picture of the show: a starry sky over hills. A crescent moon hangs high on the
// right, a faint band of stars crosses the sky, and two ridges of hills, the far one touched by
// the moonlight along its crest and the near one dark with a few pines, close the picture.
// Every pixel is 16 x h, h one of the picture's 14 colours; the text goes into the low nibble.
#include <algorithm>
#include <cmath>

#include "art/credits/credits_art.h"
#include "art/dither.h"
#include "art/noise.h"
#include "art/rng.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The night ramp, darkest first: picture colours in order of brightness.
constexpr uint8_t kNightRamp[] = {0, 2, 13, 12, 11, 10, 9, 8, 7};
constexpr int kNightSteps = int(std::size(kNightRamp));
// The lavender ramp of the stars and the moon, dim to bright.
constexpr uint8_t kStarRamp[] = {7, 3, 4, 5, 6};
constexpr uint8_t kBlueGlow = 1;

constexpr double kMoonX = 254, kMoonY = 40, kMoonRadius = 12;

uint8_t picture_value(uint8_t h) {
    return uint8_t(h << 4);
}

double far_ridge(double x) {
    return 136 + 10 * std::sin(x / 47.0 + 0.6) + 6 * std::sin(x / 19.0) +
           9 * fbm(x / 60.0, 3.5, 71, 4);
}

double near_ridge(double x) {
    return 166 + 9 * std::sin(x / 61.0 + 2.1) + 5 * fbm(x / 35.0, 8.25, 72, 4) + 0.02 * (x - 160);
}

// The sky's brightness on the night ramp (0..kNightSteps - 1) before the stars.
double sky_level(double x, double y) {
    double fall = y / double(kHeight);
    double level = 0.25 + 4.6 * fall * fall;
    // A band of faint light across the sky, from the lower left up to the upper right.
    double across = (x - 160) * 0.35 + (y - 70);
    double band = std::exp(-across * across / (2 * 26.0 * 26.0));
    level += band * (0.9 + 0.6 * fbm(x / 40.0, y / 40.0, 73, 5));
    double moon = std::hypot(x - kMoonX, y - kMoonY);
    level += 2.2 * std::exp(-std::max(0.0, moon - kMoonRadius) / 22.0);
    return level;
}

// Lit part of the crescent: inside the moon's disc and outside the shadow's.
bool in_crescent(double x, double y) {
    return std::hypot(x - kMoonX, y - kMoonY) < kMoonRadius &&
           std::hypot(x - kMoonX + 6.5, y - kMoonY + 3.5) > kMoonRadius * 0.92;
}

void draw_sky(IndexedImage& image) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double level = sky_level(x + 0.5, y + 0.5);
            uint8_t k = dither_to_ramp(level / (kNightSteps - 1), x, y, 0, kNightSteps, 1.0);
            image.at(x, y) = kNightRamp[k];
        }
}

void draw_moon(IndexedImage& image) {
    for (int y = int(kMoonY - kMoonRadius) - 1; y <= int(kMoonY + kMoonRadius) + 1; ++y)
        for (int x = int(kMoonX - kMoonRadius) - 1; x <= int(kMoonX + kMoonRadius) + 1; ++x) {
            int inside = 0;
            for (int s = 0; s < 4; ++s)
                inside += in_crescent(x + 0.25 + 0.5 * (s & 1), y + 0.25 + 0.5 * (s >> 1));
            if (inside == 0) continue;
            // Brighter toward the lit limb, softened where the samples are partly inside.
            double limb = std::hypot(x + 0.5 - kMoonX, y + 0.5 - kMoonY) / kMoonRadius;
            double v = (0.55 + 0.45 * limb) * inside / 4.0;
            image.at(x, y) = kStarRamp[std::clamp(int(v * 4.99), 1, 4)];
        }
}

void draw_stars(IndexedImage& image) {
    Rng rng(0x57A25);
    for (int i = 0; i < 420; ++i) {
        int x = rng.range(2, kWidth - 3), y = rng.range(2, 150);
        if (y >= far_ridge(x) - 3 || std::hypot(x - kMoonX, y - kMoonY) < kMoonRadius + 6) continue;
        double bright = std::pow(rng.uniform(), 3.0);
        if (bright > 0.55) {
            // A bright star with a small cross of light.
            image.at(x, y) = kStarRamp[4];
            uint8_t arm = bright > 0.8 ? kStarRamp[2] : kStarRamp[1];
            image.at(x - 1, y) = image.at(x + 1, y) = image.at(x, y - 1) = image.at(x, y + 1) = arm;
            if (bright > 0.8) image.at(x - 2, y) = image.at(x + 2, y) = kBlueGlow;
        } else {
            image.at(x, y) =
                bright > 0.2 ? kStarRamp[1] : (rng.chance(0.3) ? kBlueGlow : kStarRamp[0]);
        }
    }
}

void draw_hills(IndexedImage& image) {
    for (int x = 0; x < kWidth; ++x) {
        double far = far_ridge(x + 0.5), near = near_ridge(x + 0.5);
        for (int y = 0; y < kHeight; ++y) {
            if (y + 0.5 >= near) {
                image.at(x, y) = 0;
            } else if (y + 0.5 >= far) {
                // Moonlight along the crest, fading down the slope into the dark.
                double depth = y + 0.5 - far;
                double level = depth < 1.5 ? 4.0 : 1.6 - 0.04 * depth;
                uint8_t k = dither_to_ramp(level / (kNightSteps - 1), x, y, 0, kNightSteps, 1.0);
                image.at(x, y) = kNightRamp[std::min<int>(k, 5)];
            }
        }
    }
}

void draw_pines(IndexedImage& image) {
    Rng rng(0x9155);
    for (int i = 0; i < 22; ++i) {
        int cx = rng.range(4, kWidth - 5);
        int height = rng.range(7, 15);
        int base = int(near_ridge(cx + 0.5)) + 2;
        for (int dy = 0; dy < height; ++dy) {
            int half = (dy * 4) / height + ((dy & 1) ? 0 : 1) - 1;
            for (int dx = -half; dx <= half; ++dx) image.put(cx + dx, base - height + dy, 0);
        }
    }
}

}  // namespace

IndexedImage make_credits_picture() {
    IndexedImage image(kWidth, kHeight, 0);
    draw_sky(image);
    draw_stars(image);
    draw_moon(image);
    draw_hills(image);
    draw_pines(image);
    for (uint8_t& p : image.pixels) p = picture_value(p);
    return image;
}

void check_credits_picture(const IndexedImage& picture, RuleReport& report) {
    const char* name = "credits_picture";
    if (picture.width != kWidth || picture.height != kHeight) {
        report.fail(name, "not 320 x 200");
        return;
    }
    int counts[16] = {};
    for (uint8_t p : picture.pixels) {
        if (p & 15) report.fail(name, "pixel %u has low bits, where the text goes", p);
        if (p > 208) report.fail(name, "pixel %u is above colour 13", p);
        ++counts[p >> 4];
    }
    int used = 0;
    for (int c : counts) used += c > 0;
    if (used < 10)
        report.fail(name, "only %d of the 14 colours are used: the picture is flat", used);
    if (counts[6] < 60) report.fail(name, "%d bright pixels: too few stars", counts[6]);
}

}  // namespace art
