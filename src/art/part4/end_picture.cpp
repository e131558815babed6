// The main show's last picture: the title as an emblem. A gold-rimmed medallion holds the sun
// rising out of the sea under a dawn sky; across its foot a banner carries RETRACE in bevelled
// gold, and a line of small text closes the picture. Gold ramp 1..14, sky ramp 15..28.
#include <algorithm>
#include <cmath>

#include "art/dither.h"
#include "art/font.h"
#include "art/noise.h"
#include "art/part4/part4_art.h"

namespace art {

namespace {

constexpr int kWidth = 186;
constexpr int kHeight = 200;
constexpr int kGoldFirst = 1, kGoldColours = 14;
constexpr int kSkyFirst = 15, kSkyColours = 14;
constexpr int kLastColour = 28;
// The stored palette ends in three greys and a red (colours 252..255), which the credits'
// copy of it carries too; part four loads only its first 32 colours.
constexpr int kClosingFirst = 252;
constexpr Rgb6 kClosingColours[] = {{20, 20, 20}, {40, 40, 40}, {63, 63, 63}, {63, 0, 0}};
constexpr double kCx = 93, kCy = 80, kRadius = 76, kRim = 8;
constexpr double kHorizon = 98;
constexpr double kSunRadius = 22;
constexpr double kBannerTop = 136, kBannerBottom = 176, kBannerLeft = 5, kBannerRight = 180;
constexpr const char* kTitle = "RETRACE";
constexpr const char* kLine = "A NIGHT JOURNEY BY MACHINE";

// A 2D light from the upper left.
constexpr double kLightX = -0.6, kLightY = -0.8;

TextLayout title_layout() {
    TextLayout l;
    l.unit_y = 4.4;
    l.unit_x = 3.9;
    l.gap = 1.35;
    l.stroke = 5.2;
    l.top = kBannerTop + (kBannerBottom - kBannerTop - 6 * l.unit_y) / 2;
    l.left = (kWidth - text_width(kTitle, l)) / 2;
    return l;
}

struct Shade {
    int first, count;
    double value;
};

Shade gold(double v) {
    return {kGoldFirst, kGoldColours, v};
}
Shade sky(double v) {
    return {kSkyFirst, kSkyColours, v};
}

// The bevel of a stroke or a rim from the gradient of its distance field.
double bevel_tone(double gx, double gy) {
    double len = std::hypot(gx, gy);
    if (len == 0) return 0.6;
    return 0.55 - 0.42 * (gx * kLightX + gy * kLightY) / len;
}

Shade medallion(double x, double y) {
    double dx = x - kCx, dy = y - kCy, r = std::hypot(dx, dy);
    if (r > kRadius - kRim) {
        // Rim: a rounded ring, lit on the side that faces the light.
        double mid = kRadius - kRim / 2;
        double outward = r > mid ? 1 : -1;
        double curve = 1 - std::fabs(r - mid) / (kRim / 2);
        double tone = bevel_tone(-dx * outward, -dy * outward);
        return gold(0.25 + 0.55 * tone * (0.4 + 0.6 * curve) + 0.2 * curve);
    }
    double sx = x - kCx, sy = y - kHorizon, sun = std::hypot(sx, sy);
    if (y < kHorizon) {
        if (sun < kSunRadius)
            return gold(0.95 - 0.35 * clamp01((sun / kSunRadius) * (sy / -kSunRadius)) * 0.6);
        double v =
            0.2 + 0.75 * std::pow(clamp01((y - (kCy - kRadius)) / (kHorizon - kCy + kRadius)), 1.4);
        // Rays of the sun across the sky.
        double a = std::atan2(sy, sx);
        if (std::fmod(std::fabs(a) * 12 / kPi, 2.0) < 1.0) v += 0.1 * std::exp(-sun / 90);
        v += 0.25 * std::exp(-(sun - kSunRadius) / 10);
        return sky(v);
    }
    // The sea, with the sun's path broken into gold streaks.
    double depth = (y - kHorizon) / (kCy + kRadius - kHorizon);
    double ripple = gradient_noise(x / 6.0, y / 1.2, 9011);
    bool on_path = std::fabs(sx) < kSunRadius * (1 - depth * 0.5) + ripple * 4;
    if (on_path && ripple > -0.15 && int(y) % 2 == 0) return gold(0.9 - 0.5 * depth);
    return sky(0.35 - 0.3 * depth + 0.08 * ripple);
}

Shade banner(const TextLayout& l, double x, double y) {
    double d = text_distance(kTitle, l, x, y);
    if (d < 0) {
        if (-d < 1.6) {
            const double e = 0.3;
            double gx = text_distance(kTitle, l, x + e, y) - text_distance(kTitle, l, x - e, y);
            double gy = text_distance(kTitle, l, x, y + e) - text_distance(kTitle, l, x, y - e);
            return gold(bevel_tone(gx, gy) + 0.15);
        }
        double v = (y - l.top) / (6 * l.unit_y);
        return gold(v < 0.5 ? 0.85 - 0.4 * v : 0.45 + 0.3 * (v - 0.5));
    }
    if (d < 1.2) return {0, 1, 0};  // dark outline round the letters
    // The banner's face: deep blue, a gold border line inset from its edge.
    double edge = std::min({x - kBannerLeft, kBannerRight - x, y - kBannerTop, kBannerBottom - y});
    if (edge < 2) return gold(edge < 1 ? 0.75 : 0.35);
    if (edge > 3 && edge < 4) return gold(0.55);
    return sky(0.08 + 0.12 * (y - kBannerTop) / (kBannerBottom - kBannerTop));
}

Shade emblem(const TextLayout& l, double x, double y) {
    if (x >= kBannerLeft && x <= kBannerRight && y >= kBannerTop && y <= kBannerBottom)
        return banner(l, x, y);
    double r = std::hypot(x - kCx, y - kCy);
    if (r < kRadius) return medallion(x, y);
    return {0, 1, 0};
}

}  // namespace

Picture make_end_picture() {
    Picture p{IndexedImage(kWidth, kHeight, 0), {}};
    const Vec3 gold_stops[] = {{0.18, 0.08, 0.02},
                               {0.55, 0.30, 0.06},
                               {0.86, 0.62, 0.2},
                               {1.0, 0.86, 0.5},
                               {1.0, 0.98, 0.86}};
    const Vec3 sky_stops[] = {{0.03, 0.04, 0.16},
                              {0.16, 0.12, 0.38},
                              {0.52, 0.26, 0.46},
                              {0.92, 0.50, 0.38},
                              {1.0, 0.80, 0.50}};
    p.palette.ramp(kGoldFirst, kGoldColours, gold_stops);
    p.palette.ramp(kSkyFirst, kSkyColours, sky_stops);
    for (int i = 0; i < 4; ++i) p.palette[kClosingFirst + i] = kClosingColours[i];
    const TextLayout l = title_layout();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Shade s = emblem(l, x + 0.5, y + 0.5);
            p.image.at(x, y) = s.count == 1 ? uint8_t(s.first)
                                            : dither_to_ramp(s.value, x, y, s.first, s.count, 0.8);
        }
    int text_x = (kWidth - small_text_width(kLine)) / 2;
    draw_small_text(p.image, kLine, text_x, 186, uint8_t(kGoldFirst + 9));
    return p;
}

void check_end_picture(const Picture& emblem, RuleReport& report) {
    const IndexedImage& img = emblem.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail("end_picture", "%dx%d, not 186x200", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] > kLastColour) {
            report.fail("end_picture", "pixel (%zu, %zu) has colour %u, above 28", i % kWidth,
                        i / kWidth, img.pixels[i]);
            return;
        }
    if (!(emblem.palette[0] == Rgb6{})) report.fail("end_picture", "colour 0 is not black");
    // Only the first 32 colours are loaded; the rest of the stored palette stays black but for
    // its closing four.
    for (int i = kLastColour + 1; i < kClosingFirst; ++i)
        if (!(emblem.palette[i] == Rgb6{}))
            report.fail("end_picture", "unused colour %d is set", i);
    for (int i = 0; i < 4; ++i)
        if (!(emblem.palette[kClosingFirst + i] == kClosingColours[i]))
            report.fail("end_picture", "closing colour %d is not as stored", kClosingFirst + i);
}

}  // namespace art
