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
constexpr double kMoonX = 58, kMoonY = 36, kMoonR = 12;

// Levels as continuous brightness before they are dithered to whole levels.
struct Canvas {
    IndexedImage levels{kWidth, kHeight, 1};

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

void sky(Canvas& c) {
    for (int y = 0; y < kStreet; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double t = double(y) / kStreet;
            double level = 1.6 + 4.6 * std::pow(t, 1.6);
            double d = std::hypot(x - kMoonX, y - kMoonY);
            level += 3.2 * std::exp(-d / 18.0) + 1.2 * std::exp(-d / 60.0);
            // Faint bands of cloud catching the city's light.
            double cloud = fbm(x / 60.0, y / 10.0, 404, 4) * 0.5 + 0.5;
            level += 1.4 * smoothstep(0.55, 0.85, cloud) * t;
            c.put_dithered(x, y, level);
        }
    // A crescent: the disc with a second one taken away.
    for (int y = int(kMoonY - kMoonR) - 1; y <= int(kMoonY + kMoonR) + 1; ++y)
        for (int x = int(kMoonX - kMoonR) - 1; x <= int(kMoonX + kMoonR) + 1; ++x) {
            double d = std::hypot(x + 0.5 - kMoonX, y + 0.5 - kMoonY);
            double cut = std::hypot(x + 0.5 - kMoonX - 6, y + 0.5 - kMoonY + 4);
            if (d <= kMoonR && cut > kMoonR * 0.92) c.put(x, y, d > kMoonR - 1 ? 13 : 15);
        }
}

void stars(Canvas& c, Rng& rng) {
    for (int i = 0; i < 110; ++i) {
        int x = rng.range(0, kWidth - 1), y = int(std::pow(rng.uniform(), 1.6) * 130);
        if (std::hypot(x - kMoonX, y - kMoonY) < kMoonR + 8) continue;
        int level = rng.chance(0.1) ? 15 : rng.range(8, 12);
        c.put(x, y, level);
        if (level == 15) {
            c.put(x - 1, y, 10), c.put(x + 1, y, 10), c.put(x, y - 1, 10), c.put(x, y + 1, 10);
        }
    }
}

struct RowStyle {
    int min_height, max_height, min_width, max_width;
    int wall, lit_low, lit_high;  // levels of the wall and of the lit windows
    double lit_share;
    int gap;  // most pixels between neighbouring towers
};

void tower(Canvas& c, Rng& rng, int x0, int width, int height, const RowStyle& s) {
    int top = kStreet - height;
    c.rect(x0, top, x0 + width, kStreet, s.wall);
    // Roofs: a setback, a spire or a mast with a warning light.
    int roof = rng.range(0, 9);
    if (roof < 3 && width > 10) {
        int inset = width / 4;
        int h = rng.range(4, 10);
        c.rect(x0 + inset, top - h, x0 + width - inset, top, s.wall);
        top -= h;
    } else if (roof < 5) {
        int h = rng.range(6, 16);
        for (int k = 0; k < h; ++k) {
            int half = (width / 2) * (h - k) / h;
            c.rect(x0 + width / 2 - half, top - k - 1, x0 + width / 2 + half + (width & 1), top - k,
                   s.wall);
        }
    } else if (roof < 7) {
        int mx = x0 + width / 2, h = rng.range(8, 18);
        c.rect(mx, top - h, mx + 1, top, s.wall);
        c.put(mx, top - h - 1, 15);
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

void street(Canvas& c) {
    for (int y = kStreet; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) c.put_dithered(x, y, 2.2 + 0.8 * (y - kStreet) / 20.0);
    // The kerb and lamps whose pools of light fall on the pavement.
    c.rect(0, kStreet, kWidth, kStreet + 1, 4);
    for (int lamp = 14; lamp < kWidth; lamp += 58) {
        for (int y = kStreet; y < kHeight; ++y)
            for (int x = lamp - 26; x <= lamp + 26; ++x) {
                double d = std::hypot((x - lamp) / 2.2, (y - 192) * 1.2);
                if (d < 12 && c.levels.contains(x, y))
                    c.put_dithered(x, y, c.levels.at(x, y) + 5.5 * (1 - d / 12));
            }
        c.rect(lamp, kStreet - 34, lamp + 1, 194, 3);
        c.rect(lamp - 3, kStreet - 35, lamp + 2, kStreet - 34, 3);
        c.rect(lamp - 3, kStreet - 34, lamp - 1, kStreet - 33, 15);
        for (int y = kStreet - 33; y < kStreet - 27; ++y)
            for (int x = lamp - 6; x < lamp + 2; ++x)
                if (c.levels.contains(x, y) &&
                    std::abs(x - (lamp - 2)) <= (y - (kStreet - 33)) / 2 + 1)
                    c.put(x, y, std::max<int>(c.levels.at(x, y), 9 - (y - (kStreet - 33))));
    }
}

}  // namespace

IndexedImage render_night_city() {
    Canvas c;
    Rng rng(4528);
    sky(c);
    stars(c, rng);
    skyline(c, rng, {70, 128, 10, 24, 5, 7, 9, 0.25, 6});
    skyline(c, rng, {40, 96, 16, 34, 3, 9, 12, 0.45, 10});
    skyline(c, rng, {14, 46, 22, 44, 2, 12, 15, 0.55, 18});
    street(c);
    return c.levels;
}

}  // namespace art
