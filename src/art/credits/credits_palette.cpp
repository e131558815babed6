// The credits' one palette: colour 16h + l shows picture colour h (the high nibble of a pixel)
// with text colour l (the low nibble) laid over it as light: the components add, and a sum that
// would pass 63 scales all three down together so the hue keeps.
#include <algorithm>

#include "art/credits/credits_art.h"

namespace art {

namespace {

constexpr Rgb6 kPictureColours[16] = {{4, 0, 8},    {20, 16, 48}, {8, 0, 12},   {32, 24, 48},
                                      {36, 28, 52}, {40, 32, 56}, {44, 36, 60}, {36, 32, 40},
                                      {32, 28, 36}, {28, 24, 32}, {24, 20, 28}, {20, 16, 24},
                                      {16, 12, 20}, {12, 8, 16},  {0, 0, 0},    {0, 0, 0}};
constexpr Rgb6 kTextColours[16] = {{0, 0, 0},   {20, 0, 0},   {26, 0, 0},  {31, 0, 0},
                                   {23, 15, 9}, {31, 20, 14}, {31, 30, 0}, {22, 21, 0},
                                   {0, 20, 0},  {0, 31, 0},   {0, 31, 31}, {0, 0, 20},
                                   {0, 11, 19}, {0, 0, 31},   {21, 0, 31}, {31, 0, 31}};

// v * 63 / largest to the nearest integer, halves up.
uint8_t scaled(int v, int largest) {
    return uint8_t((v * 63 * 2 + largest) / (2 * largest));
}

Rgb6 mixed(int h, int l) {
    Rgb6 p = kPictureColours[h], t = kTextColours[l];
    int r = p.r + t.r, g = p.g + t.g, b = p.b + t.b;
    int largest = std::max({r, g, b});
    if (largest <= 63) return {uint8_t(r), uint8_t(g), uint8_t(b)};
    return {scaled(r, largest), scaled(g, largest), scaled(b, largest)};
}

}  // namespace

std::vector<uint8_t> make_credits_palette() {
    Palette p;
    for (int h = 0; h < 16; ++h)
        for (int l = 0; l < 16; ++l) p[16 * h + l] = mixed(h, l);
    return palette_bytes(p);
}

void check_credits_palette(const std::vector<uint8_t>& palette, RuleReport& report) {
    const char* name = "credits_palette";
    if (palette.size() != 768) {
        report.fail(name, "%zu bytes, not 768", palette.size());
        return;
    }
    auto colour = [&](int c) {
        return Rgb6{palette[size_t(c) * 3], palette[size_t(c) * 3 + 1], palette[size_t(c) * 3 + 2]};
    };
    if (!(colour(0x4F) == Rgb6{51, 21, 63})) report.fail(name, "colour 4Fh is not (51, 21, 63)");
    if (!(colour(0x00) == Rgb6{4, 0, 8})) report.fail(name, "colour 0 is not the sky's (4, 0, 8)");
    for (int c = 0; c < 256; ++c) {
        Rgb6 v = colour(c);
        if (v.r > 63 || v.g > 63 || v.b > 63) report.fail(name, "colour %d passes 63", c);
        if (!(v == mixed(c >> 4, c & 15))) report.fail(name, "colour %d breaks the mixing rule", c);
    }
}

}  // namespace art
