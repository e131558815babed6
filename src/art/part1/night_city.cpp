#include "art/part1/night_city.h"

#include <algorithm>
#include <cmath>

#include "art/dither.h"
#include "art/noise.h"
#include "art/rng.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kStreet = 180;  // row where the buildings stand
constexpr int kQuay = 184;    // the canal begins below the quay's edge
constexpr int kGlow = 15;     // the haze over the city, lit from below by its lights
constexpr double kHighRows = 24, kHighDarkening = 2.2;  // the haze thins toward the top
constexpr int kCloudRows = 120;                         // streaks of cloud lie above this row
constexpr double kCloudBand = 0.72;                     // where the cloud noise forms a streak

// Levels as continuous brightness before they are dithered to whole levels.
struct Canvas {
    IndexedImage levels{kWidth, kHeight, kGlow};

    void put(int x, int y, int level) {
        if (levels.contains(x, y)) levels.at(x, y) = uint8_t(std::clamp(level, 1, 15));
    }
    void put_dithered(int x, int y, double level) {
        double t = bayer_threshold(x, y);
        put(x, y, int(std::floor(level + t)));
    }
    void rect(int x0, int y0, int x1, int y1, int level) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) put(x, y, level);
    }
};

// The haze glows brightest low down, over the lights, and darkens a little toward the top of
// the screen, where thin bands of cloud lie across it.
void sky(Canvas& c) {
    for (int y = 0; y < kStreet; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double high = std::max(0.0, 1.0 - y / kHighRows);
            double level = kGlow + 0.4 - kHighDarkening * std::pow(high, 1.3);
            double band = fbm(x / 90.0, y / 5.0, 404, 4) * 0.5 + 0.5;
            if (y < kCloudRows && band > kCloudBand) level = std::min(level, kGlow - 1.0);
            c.put_dithered(x, y, std::min(level, double(kGlow)));
        }
}

// A night airship far off over the city, its gondola lit: the journey goes on above.
void airship(Canvas& c) {
    constexpr double cx = 92, cy = 38, half_length = 30, half_height = 7.5;
    for (int y = int(cy - half_height) - 1; y <= int(cy + half_height) + 1; ++y)
        for (int x = int(cx - half_length) - 8; x <= int(cx + half_length) + 1; ++x) {
            double u = (x + 0.5 - cx) / half_length, v = (y + 0.5 - cy) / half_height;
            // A hull blunt at the nose (right) and drawn out toward the tail.
            double taper = u < 0 ? 1.0 - 0.35 * u * u : 1.0;
            bool hull = u * u + (v / taper) * (v / taper) <= 1.0;
            // Tail fins, their leading edges swept back.
            bool fin = u > -1.15 && u < -0.7 && std::abs(v) < 1.0 + 0.9 * (-0.7 - u) / 0.45;
            if (!hull && !fin) continue;
            // Caught by the city's light from below, dark on its upper side.
            double level = 9.2 + 2.2 * std::clamp(v, -1.0, 1.0);
            if (fin) level = 8.5;
            c.put_dithered(x, y, level);
        }
    int gondola_top = int(cy + half_height) + 1;
    c.rect(int(cx) - 9, gondola_top, int(cx) + 7, gondola_top + 3, 7);
    for (int x = int(cx) - 7; x < int(cx) + 6; x += 3) c.put(x, gondola_top + 1, 14);
    c.put(int(cx + half_length), int(cy), 15);  // the nose light
}

struct RowStyle {
    int min_height, max_height, min_width, max_width;
    int wall, lit_low, lit_high;  // levels of the wall and of the lit windows
    double haze;                  // levels the wall lightens toward its foot, in the mist
    int mist_top;                 // row where the mist begins
    double lit_share;
    int gap;  // most pixels between neighbouring towers
};

void wall(Canvas& c, int x0, int y0, int x1, int y1, const RowStyle& s) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            c.put_dithered(x, y, s.wall + s.haze * smoothstep(s.mist_top, kStreet, y));
}

void tower(Canvas& c, Rng& rng, int x0, int width, int height, const RowStyle& s) {
    int top = kStreet - height;
    wall(c, x0, top, x0 + width, kStreet, s);
    // Roofs: a setback, a spire or a mast with a warning light.
    int roof = rng.range(0, 9);
    if (roof < 3 && width > 10) {
        int inset = width / 4;
        int h = rng.range(4, 10);
        wall(c, x0 + inset, top - h, x0 + width - inset, top, s);
        top -= h;
    } else if (roof < 5) {
        int h = rng.range(6, 16);
        for (int k = 0; k < h; ++k) {
            int half = (width / 2) * (h - k) / h;
            wall(c, x0 + width / 2 - half, top - k - 1, x0 + width / 2 + half + (width & 1),
                 top - k, s);
        }
    } else if (roof < 7) {
        int mx = x0 + width / 2, h = rng.range(8, 18);
        c.rect(mx, top - h, mx + 1, top, s.wall);
        c.put(mx, top - h - 1, s.wall > 6 ? 6 : 13);
    }
    // Windows: floors every 4 or 5 rows, bays every 3 or 4 columns, lit in runs.
    int floor_step = rng.range(4, 5), bay = rng.range(3, 4);
    bool lit_run = false;
    for (int y = kStreet - height + 3; y < kStreet - 3; y += floor_step)
        for (int x = x0 + 2; x + 1 < x0 + width - 1; x += bay) {
            if (rng.chance(0.35)) lit_run = rng.chance(s.lit_share);
            if (!lit_run) continue;
            int level = rng.range(s.lit_low, s.lit_high);
            c.put(x, y, level);
            c.put(x, y + 1, level - 1);
            if (bay == 4) c.put(x + 1, y, level - 1), c.put(x + 1, y + 1, level - 2);
        }
}

void skyline(Canvas& c, Rng& rng, const RowStyle& s) {
    int x = -rng.range(0, s.max_width);
    while (x < kWidth) {
        int w = rng.range(s.min_width, s.max_width);
        int h = rng.range(s.min_height, s.max_height);
        tower(c, rng, x, w, h, s);
        x += w + rng.range(0, s.gap);
    }
}

// The quay: a dark stone edge with lamps, and below it the canal, which gives back the glow of
// the sky and the towers broken up by ripples.
void quay(Canvas& c) {
    c.rect(0, kStreet, kWidth, kQuay, 3);
    c.rect(0, kStreet, kWidth, kStreet + 1, 5);
    for (int y = kQuay; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            int depth = y - kQuay;
            int wobble = int(std::lround(1.6 * std::sin(y * 1.9 + std::sin(x * 0.07) * 2.0)));
            int source_y = kStreet - 1 - 2 * depth;  // seen at a grazing angle, so squashed
            int source_x = std::clamp(x + wobble, 0, kWidth - 1);
            int seen = c.levels.at(source_x, source_y);
            double ripple = gradient_noise(x / 14.0, y / 1.3, 505) * 1.2;
            double level = seen == kGlow ? kGlow + 0.6 + ripple : seen - 1.2 + ripple;
            c.put_dithered(x, y, level);
        }
    for (int lamp = 14; lamp < kWidth; lamp += 58) {
        c.rect(lamp, kStreet - 34, lamp + 1, kStreet, 3);
        c.rect(lamp - 3, kStreet - 35, lamp + 2, kStreet - 34, 3);
        c.rect(lamp - 3, kStreet - 34, lamp - 1, kStreet - 33, 15);
    }
}

}  // namespace

IndexedImage render_night_city() {
    Canvas c;
    Rng rng(4528);
    sky(c);
    airship(c);
    skyline(c, rng, {34, 70, 12, 26, 12, 13, 14, 5, 110, 0.2, 4});
    skyline(c, rng, {22, 52, 16, 32, 8, 11, 13, 8, 130, 0.4, 10});
    skyline(c, rng, {8, 30, 22, 44, 4, 10, 15, 0, 0, 0.55, 18});
    quay(c);
    return c.levels;
}

}  // namespace art
