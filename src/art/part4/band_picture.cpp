// The tunnels' band: a city skyline against the dawn, sixteen colours. The sky runs from the
// night still black at the top through violet to amber at the horizon, where the sun is rising
// behind the towers; lit windows in the dark blocks, their glow repeated in the river below.
#include <algorithm>
#include <cmath>

#include "art/dither.h"
#include "art/grid.h"
#include "art/noise.h"
#include "art/part4/part4_art.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kBandRows = 100;
constexpr int kColours = 16;
constexpr int kSkyColours = 10;  // 0..9, dark to light
constexpr uint8_t kTower = 10, kTowerShade = 11, kFarTower = 12, kDimWindow = 13, kLitWindow = 14,
                  kWater = 15;
constexpr int kStreet = 91;  // first row of the river
constexpr double kSunX = 232, kSunY = 80;

constexpr Rgb6 kColoursOfBand[kColours] = {
    {0, 0, 0},    {2, 2, 9},    {5, 4, 16},   {10, 6, 24},  {18, 9, 30}, {30, 12, 32},
    {44, 18, 28}, {56, 28, 18}, {62, 42, 20}, {63, 58, 40}, {1, 1, 4},   {4, 4, 10},
    {14, 9, 20},  {38, 26, 8},  {62, 52, 24}, {22, 12, 24},
};

double sky_level(double x, double y) {
    double t = clamp01((y - 4) / (kStreet - 12));
    double v = std::pow(t, 1.25);
    double d = std::hypot(x - kSunX, (y - kSunY) * 1.4);
    v += 0.4 * std::exp(-d / 40) + (d < 13 ? 1.0 : 0.0);
    return clamp01(v);
}

struct Tower {
    int left, right, top;
    bool far;
};

std::vector<Tower> make_towers() {
    std::vector<Tower> towers;
    Rng rng(4301);
    for (int x = -6; x < kWidth;) {
        int w = rng.range(12, 30);
        double low = std::fabs(x + w / 2.0 - kSunX) < 36 ? 0.35 : 1.0;
        towers.push_back({x, x + w, kStreet - int(rng.range(12, 30) * low), true});
        x += w - rng.range(0, 4);
    }
    for (int x = -4; x < kWidth;) {
        int w = rng.range(9, 26);
        // The tallest stand away from the sun, so it still shows between them.
        double tall = std::fabs(x + w / 2.0 - kSunX) < 34 ? 0.25 : 1.0;
        towers.push_back({x, x + w, kStreet - int(rng.range(8, 50) * tall) - 3, false});
        x += w + rng.range(0, 6);
    }
    return towers;
}

void draw_tower(IndexedImage& img, const Tower& t, uint32_t seed) {
    for (int y = std::max(t.top, 1); y < kStreet; ++y)
        for (int x = std::max(t.left, 0); x <= std::min(t.right, kWidth - 1); ++x) {
            bool edge = x >= t.right - 2 && !t.far;
            img.at(x, y) = t.far ? kFarTower : edge ? kTowerShade : kTower;
        }
    // Windows on a grid, some lit; the far blocks show only a few dim ones.
    for (int y = t.top + 3; y < kStreet - 3; y += 4)
        for (int x = t.left + 2; x < t.right - 2; x += 3) {
            if (x < 0 || x >= kWidth) continue;
            uint32_t h = hash3(x, y, seed);
            if (t.far) {
                if (h % 9 == 0) img.at(x, y) = kDimWindow;
            } else if (h % 5 < 2) {
                img.at(x, y) = h % 3 == 0 ? kLitWindow : kDimWindow;
            }
        }
    // A mast on some of the tall ones.
    if (!t.far && kStreet - t.top > 40) {
        int mx = (t.left + t.right) / 2;
        for (int y = t.top - 7; y < t.top; ++y)
            if (mx >= 0 && mx < kWidth && y > 0) img.at(mx, y) = kTower;
    }
}

}  // namespace

Picture make_band_picture() {
    Picture p{IndexedImage(kWidth, kHeight, 0), {}};
    for (int i = 0; i < kColours; ++i) p.palette[i] = kColoursOfBand[i];
    IndexedImage& img = p.image;
    GreyGrid sky = render_supersampled<double>(kWidth, kStreet, 2, sky_level);
    for (int y = 1; y < kStreet; ++y)
        for (int x = 0; x < kWidth; ++x)
            img.at(x, y) = dither_to_ramp(sky.at(x, y), x, y, 0, kSkyColours, 0.9);
    uint32_t seed = 4311;
    for (const Tower& t : make_towers()) draw_tower(img, t, seed++);
    // The river: dark water with the towers' windows and the sun broken into streaks.
    for (int y = kStreet; y < kBandRows; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int mirror = std::max(1, 2 * kStreet - y - 1);
            uint8_t above = img.at(x, mirror);
            double ripple = gradient_noise(x / 5.0, y * 0.9, 4321);
            uint8_t c = ripple > 0.25 ? kWater : kTower;
            if ((above == kLitWindow || above == kDimWindow) && ripple > -0.1) c = kDimWindow;
            if (std::fabs(x - kSunX) < 10 - (y - kStreet) * 0.4 && ripple > 0.05) c = 8;
            img.at(x, y) = c;
        }
    return p;
}

void check_band_picture(const Picture& band, RuleReport& report) {
    const IndexedImage& img = band.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail("band_picture", "%dx%d, not 320x200", img.width, img.height);
        return;
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t c = img.at(x, y);
            if (c >= kColours) {
                report.fail("band_picture", "pixel (%d, %d) has colour %u, above 15", x, y, c);
                return;
            }
            // Row 0 shows beside the rectangle tunnel, rows 100 on are never copied.
            if (c != 0 && (y == 0 || y >= kBandRows)) {
                report.fail("band_picture", "pixel (%d, %d) is not black", x, y);
                return;
            }
        }
    if (!(band.palette[0] == Rgb6{})) report.fail("band_picture", "colour 0 is not black");
    for (int i = kColours; i < 256; ++i)
        if (!(band.palette[i] == Rgb6{})) report.fail("band_picture", "unused colour %d is set", i);
}

}  // namespace art
