#include "art/part1/part1_art.h"

namespace art {

namespace {

constexpr Rgb6 kLevels[16] = {{0, 0, 0},    {4, 4, 4},    {8, 8, 8},    {12, 12, 12},
                              {16, 16, 16}, {20, 20, 20}, {24, 24, 24}, {28, 24, 28},
                              {32, 28, 28}, {36, 32, 32}, {40, 36, 36}, {44, 36, 40},
                              {48, 40, 44}, {52, 44, 44}, {56, 44, 48}, {56, 52, 60}};

constexpr Rgb6 kFigureColours[16] = {{0, 0, 0},    {63, 63, 63}, {43, 29, 19}, {53, 0, 14},
                                     {16, 16, 16}, {47, 31, 20}, {40, 25, 12}, {33, 22, 10},
                                     {54, 0, 32},  {48, 0, 14},  {55, 55, 55}, {47, 47, 47},
                                     {39, 39, 39}, {31, 31, 31}, {23, 23, 23}, {15, 15, 15}};

}  // namespace

FinaleArt make_finale_art() {
    FinaleArt art;
    art.levels = IndexedImage(320, 200, 15);
    art.figure.image = IndexedImage(320, 200, 0);
    for (int i = 0; i < 16; ++i) art.figure.palette[i] = kFigureColours[i];
    for (int k = 0; k < 256; ++k) art.finale_palette[k] = kLevels[k >> 4];
    return art;
}

IndexedImage finale_pixels(const FinaleArt& art) {
    IndexedImage out(320, 200);
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = uint8_t(art.levels.pixels[i] * 16 + art.figure.image.pixels[i]);
    return out;
}

void check_finale_art(const FinaleArt& art, RuleReport& report) {
    const char* name = "finale_picture";
    if (art.levels.width != 320 || art.levels.height != 200 || art.figure.image.width != 320 ||
        art.figure.image.height != 200) {
        report.fail(name, "pictures are not 320x200");
        return;
    }
    for (uint8_t v : art.levels.pixels)
        if (v < 1 || v > 15) {
            report.fail(name, "a level is %u, outside 1..15", v);
            return;
        }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t f = art.figure.image.at(x, y);
            bool figure_area = x >= 205 || (x >= 161 && x <= 198 && y >= 189);
            if (f > 15 || (f && !figure_area)) {
                report.fail("figure_picture", "pixel (%d, %d) is %u outside the figure's area", x,
                            y, f);
                return;
            }
        }
    for (int i = 0; i < 256; ++i) {
        if (!(art.finale_palette[i] == kLevels[i >> 4]))
            report.fail("finale_palette", "colour %d is not level %d", i, i >> 4);
        Rgb6 want = i < 16 ? kFigureColours[i] : Rgb6{};
        if (!(art.figure.palette[i] == want)) report.fail("figure_picture", "palette colour %d", i);
    }
}

}  // namespace art
