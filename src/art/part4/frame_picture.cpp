// The brass plate the landscape is seen through: a raised border, a square porthole with a
// riveted surround at the window, engraved rays around it, and a closed iris shutter inside
// the porthole (what the window shows when the last routine closes it).
#include <algorithm>
#include <cmath>

#include "art/dither.h"
#include "art/grid.h"
#include "art/noise.h"
#include "art/part4/part4_art.h"

namespace art {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr double kCentreX = kWindowLeft + kWindowSize / 2.0;
constexpr double kCentreY = kWindowTop + kWindowSize / 2.0;

// A bevelled step: 0 below `from`, 1 above `to`, a smooth slope between.
double step(double e, double from, double to) {
    return smoothstep(from, to, e);
}

// How far a point lies outside the porthole (Chebyshev, negative inside).
double outside_window(double x, double y) {
    double dx = std::fabs(x - kCentreX) - kWindowSize / 2.0;
    double dy = std::fabs(y - kCentreY) - kWindowSize / 2.0;
    return std::max(dx, dy);
}

double rivet(double x, double y, double cx, double cy) {
    double d = std::hypot(x - cx, y - cy);
    return d < 2.6 ? std::sqrt(1 - (d / 2.6) * (d / 2.6)) * 1.6 : 0;
}

double rivets(double x, double y) {
    double h = 0;
    // Round the porthole's surround, three to a side.
    for (int i = 0; i < 4; ++i) {
        double along = kWindowSize / 2.0 + 7;
        for (double s : {-1.0, 0.0, 1.0}) {
            double u = s * (kWindowSize / 2.0 + 1), v = along;
            double cx = kCentreX + (i == 0 ? u : i == 1 ? v : i == 2 ? -u : -v);
            double cy = kCentreY + (i == 0 ? -v : i == 1 ? u : i == 2 ? v : -u);
            h = std::max(h, rivet(x, y, cx, cy));
        }
    }
    // Along the plate's border.
    for (double cx = 20; cx < kWidth - 10; cx += 40) {
        h = std::max(h, rivet(x, y, cx, 7.5));
        h = std::max(h, rivet(x, y, cx, kHeight - 8.5));
    }
    for (double cy = 47.5; cy < kHeight - 30; cy += 52.5) {
        h = std::max(h, rivet(x, y, 7.5, cy));
        h = std::max(h, rivet(x, y, kWidth - 8.5, cy));
    }
    return h;
}

double engraving(double x, double y) {
    double e = std::min({x, kWidth - 1 - x, y, kHeight - 1 - y});
    double groove = 0;
    for (double at : {19.0, 22.5}) groove = std::max(groove, 1 - clamp01(std::fabs(e - at) / 0.8));
    // Rays from the porthole out to the inner line.
    double o = outside_window(x, y);
    if (o > 20 && e > 25) {
        double a = std::atan2(y - kCentreY, x - kCentreX);
        double ray =
            std::fabs(std::remainder(a, kPi / 12)) * std::hypot(x - kCentreX, y - kCentreY);
        groove = std::max(groove,
                          (1 - clamp01(ray / 0.8)) * smoothstep(20, 28, o) * smoothstep(25, 32, e));
    }
    return -0.8 * groove;
}

// Height of the plate and its fittings, in pixels.
double plate_height(double x, double y) {
    double e = std::min({x, kWidth - 1 - x, y, kHeight - 1 - y});
    double h = 3 * step(e, 0, 3) - 3 * step(e, 11, 14);
    double o = outside_window(x, y);
    if (o > -1) h += 4 * step(o, -1, 4) - 4 * step(o, 11, 16);
    return h + rivets(x, y) + engraving(x, y);
}

// The iris: eight blades turned about the centre, each a little tilted against the light.
double iris(double x, double y) {
    double dx = x - kCentreX, dy = y - kCentreY;
    double r = std::hypot(dx, dy);
    double a = std::atan2(dy, dx) + r * 0.035;
    double sector = a / (2 * kPi / 8);
    double blade = std::floor(sector);
    double within = sector - blade;
    double tone = 0.45 + 0.12 * std::sin(blade * 2.1) + 0.18 * (1 - within);
    tone *= 1 - 0.35 * clamp01(r / 70);
    double seam = std::min(within, 1 - within) * r * (2 * kPi / 8);
    if (seam < 0.9) tone *= 0.35;
    if (r < 3) tone = 0.2;
    return tone;
}

double brightness(double x, double y) {
    if (outside_window(x, y) < -1) {
        double o = outside_window(x, y);
        return iris(x, y) * (1 - 0.6 * (1 - clamp01(-o / 6)));
    }
    const double e = 0.5;
    double gx = (plate_height(x + e, y) - plate_height(x - e, y)) / (2 * e);
    double gy = (plate_height(x, y + e) - plate_height(x, y - e)) / (2 * e);
    Vec3 n = normalize(Vec3(-gx, -gy, 1));
    Vec3 light = normalize(Vec3(-0.55, -0.65, 0.7));
    double diffuse = std::max(0.0, dot(n, light));
    Vec3 half = normalize(light + Vec3(0, 0, 1));
    double specular = std::pow(std::max(0.0, dot(n, half)), 24);
    double brushed = 0.9 + 0.1 * fbm(x / 60.0, y * 1.5, 811, 3);
    double v = (0.12 + 0.62 * diffuse) * brushed + 0.45 * specular;
    // The plate darkens away from the light's side.
    return v * (1.0 - 0.18 * (x + y) / (kWidth + kHeight));
}

}  // namespace

IndexedImage make_frame_picture() {
    GreyGrid grey = render_supersampled<double>(kWidth, kHeight, 3, brightness);
    return dither_grid_to_ramp(grey, kBrassFirst, kBrassColours, 0.9);
}

void check_frame_picture(const IndexedImage& frame, const Palette& palette, RuleReport& report) {
    if (frame.width != kWidth || frame.height != kHeight) {
        report.fail("frame_picture", "%dx%d, not 320x200", frame.width, frame.height);
        return;
    }
    for (size_t i = 0; i < frame.pixels.size(); ++i) {
        uint8_t c = frame.pixels[i];
        if (c < kBrassFirst || c >= kBrassFirst + kBrassColours) {
            report.fail("frame_picture", "pixel (%zu, %zu) has colour %u, outside 198..228",
                        i % kWidth, i / kWidth, c);
            return;
        }
    }
    for (int i = kBrassFirst; i < kBrassFirst + kBrassColours; ++i)
        if (palette[i] == Rgb6{}) report.fail("frame_picture", "brass colour %d is black", i);
}

}  // namespace art
