#include <algorithm>
#include <cmath>

#include "art/dither.h"
#include "art/font.h"
#include "art/grid.h"
#include "art/part1/part1_art.h"

namespace art {

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 80;
constexpr uint8_t kBackground = 255;
constexpr uint8_t kBrightest = 1;
constexpr uint8_t kDarkest = 6;
constexpr const char* kTitle = "RETRACE";
constexpr const char* kSubtitle = "A NIGHT JOURNEY BY MACHINE";

constexpr Rgb6 kOrange[6] = {{63, 38, 21}, {59, 34, 17}, {55, 29, 12},
                             {51, 25, 8},  {46, 21, 4},  {42, 17, 0}};

TextLayout title_layout() {
    TextLayout l;
    l.unit_y = 7.2;  // 43 pixels from cap line to baseline
    l.unit_x = 4.3;
    l.gap = 1.25;
    l.stroke = 7.5;
    l.slant = 0.16;
    l.top = 10;
    double width = text_width(kTitle, l) + l.slant * 6 * l.unit_y;
    l.left = (kWidth - width) / 2;
    return l;
}

constexpr double kBevel = 2.4;  // pixels

// Tone of the letter at a pixel: on the bevel by the way its slope faces the light (top
// left bright, bottom right dark), on the face a metal sheen that darkens to a horizon line
// across the middle and brightens again below, like chrome under a sky.
int letter_tone(const TextLayout& l, double x, double y) {
    double d = text_distance(kTitle, l, x, y);
    if (-d < kBevel) {
        const double e = 0.3;
        double gx = text_distance(kTitle, l, x + e, y) - text_distance(kTitle, l, x - e, y);
        double gy = text_distance(kTitle, l, x, y + e) - text_distance(kTitle, l, x, y - e);
        double len = std::hypot(gx, gy);
        double facing = len > 0 ? (-gx - gy * 1.15) / (len * 1.52) : 0;
        return facing > 0.3 ? 1 : facing < -0.3 ? 6 : 4;
    }
    double v = (y - l.top) / (6 * l.unit_y);
    v += bayer_threshold(int(x), int(y)) * 0.1 - 0.05;
    if (v < 0.3) return 2;
    if (v < 0.5) return 3;
    if (v < 0.57) return 5;
    if (v < 0.75) return 4;
    return 3;
}

}  // namespace

Palette make_title_palette() {
    Palette p;
    for (int i = 0; i < 6; ++i) p[1 + i] = kOrange[i];
    p[255] = {38, 0, 0};
    return p;
}

Picture make_spin_texture() {
    const TextLayout l = title_layout();
    constexpr int kSamples = 4;
    // Coverage of the letters and of their extrusion toward the lower right.
    GreyGrid cover = render_supersampled<double>(
        kWidth, kHeight, kSamples,
        [&](double x, double y) { return text_distance(kTitle, l, x, y) < 0 ? 1.0 : 0.0; });
    GreyGrid depth =
        render_supersampled<double>(kWidth, kHeight, kSamples, [&](double x, double y) {
            for (double k = 1; k <= 4; k += 0.5)
                if (text_distance(kTitle, l, x - k * 0.7, y - k) < 0) return 1.0;
            return 0.0;
        });

    IndexedImage img(kWidth, kHeight, kBackground);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (cover.at(x, y) >= 0.5) {
                // Tones 1..5 on the letter; 6 stays for the extrusion.
                img.at(x, y) = uint8_t(letter_tone(l, x + 0.5, y + 0.5));
            } else if (depth.at(x, y) >= 0.5) {
                img.at(x, y) = kDarkest;
            }
        }
    // Rule and subtitle under the title.
    int rule_y = 62;
    for (int x = 14; x < kWidth - 14; ++x) {
        img.at(x, rule_y) = (x % 2) ? 3 : 4;
        img.at(x, rule_y + 1) = kDarkest;
    }
    int sub_x = (kWidth - small_text_width(kSubtitle)) / 2;
    draw_small_text(img, kSubtitle, sub_x + 1, 68, kDarkest);
    draw_small_text(img, kSubtitle, sub_x, 67, 2);
    return {img, make_title_palette()};
}

void check_spin_texture(const Picture& texture, RuleReport& report) {
    const IndexedImage& img = texture.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail("spin_texture", "%dx%d, not 200x80", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        uint8_t c = img.pixels[i];
        if (c != kBackground && (c < kBrightest || c > kDarkest)) {
            report.fail("spin_texture", "pixel (%zu, %zu) has colour %u", i % kWidth, i / kWidth,
                        c);
            return;
        }
    }
    for (int i = 0; i < 256; ++i) {
        Rgb6 want = i >= 1 && i <= 6 ? kOrange[i - 1] : i == 255 ? Rgb6{38, 0, 0} : Rgb6{};
        if (!(texture.palette[i] == want)) report.fail("title_palette", "colour %d", i);
    }
}

}  // namespace art
