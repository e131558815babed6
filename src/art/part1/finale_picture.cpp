// The last picture of part one carries two images: a city at night in the high nibble,
// shown by the finale palette, and in the low nibble the traveller, whom part two reveals by
// cross-fading the palette. The city does not show the traveller: the fade brings him in.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "art/dither.h"
#include "art/part1/figure_model.h"
#include "art/part1/night_city.h"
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

// The figure palette's colours as ramps per material, darkest first.
const std::vector<uint8_t>& ramp_for(FigureMaterial m) {
    static const std::vector<uint8_t> metal = {4, 14, 13, 12, 11, 10, 1};
    static const std::vector<uint8_t> coat = {4, 7, 6, 2, 5};
    static const std::vector<uint8_t> hat = {4, 7, 6, 2};
    static const std::vector<uint8_t> scarf = {4, 9, 3, 8};
    static const std::vector<uint8_t> glow = {9, 3, 8, 1};
    static const std::vector<uint8_t> boot = {4, 14, 13, 12, 11};
    static const std::vector<uint8_t> belt = {4, 15, 7};
    switch (m) {
        case FigureMaterial::kMetal:
            return metal;
        case FigureMaterial::kHat:
            return hat;
        case FigureMaterial::kScarf:
            return scarf;
        case FigureMaterial::kGlow:
            return glow;
        case FigureMaterial::kBoot:
            return boot;
        case FigureMaterial::kBelt:
            return belt;
        default:
            return coat;
    }
}

uint8_t figure_colour(FigureMaterial m, double light, int x, int y) {
    const auto& ramp = ramp_for(m);
    uint8_t k = dither_to_ramp(light, x, y, 0, int(ramp.size()), 0.4);
    return ramp[k];
}

// The traveller's case, put down a little way off: in the corner that part
// two keeps beside the figure.
void draw_case(IndexedImage& figure) {
    const int x0 = 163, x1 = 196, top = 191, bottom = 199;
    for (int y = top; y <= bottom; ++y)
        for (int x = x0; x <= x1; ++x) {
            bool edge = x == x0 || x == x1 || y == top || y == bottom;
            bool strap = x == x0 + 8 || x == x1 - 8;
            uint8_t colour = edge ? 7 : strap ? 4 : (y == top + 1 ? 5 : y < top + 4 ? 2 : 6);
            if ((x == x0 || x == x1) && (y == top || y == bottom)) colour = 12;  // corners
            figure.at(x, y) = colour;
        }
    // Handle on top.
    for (int x = x0 + 13; x <= x1 - 13; ++x) figure.at(x, 189) = 12;
    figure.at(x0 + 13, 190) = 12;
    figure.at(x1 - 13, 190) = 12;
}

// How often the level steps by 2 or more between neighbouring pixels: across the figure's
// outline, and over the whole picture. A traveller drawn into the city shows as a step all
// along his outline.
struct StepRates {
    double outline, overall;
};

StepRates level_step_rates(const FinaleArt& art) {
    const IndexedImage& figure = art.figure.image;
    const IndexedImage& levels = art.levels;
    int outline = 0, outline_steps = 0, pairs = 0, steps = 0;
    auto pair = [&](int x0, int y0, int x1, int y1) {
        bool step = std::abs(levels.at(x0, y0) - levels.at(x1, y1)) >= 2;
        ++pairs;
        steps += step;
        if ((figure.at(x0, y0) != 0) != (figure.at(x1, y1) != 0)) {
            ++outline;
            outline_steps += step;
        }
    };
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            if (x + 1 < 320) pair(x, y, x + 1, y);
            if (y + 1 < 200) pair(x, y, x, y + 1);
        }
    return {outline ? double(outline_steps) / outline : 0.0, double(steps) / pairs};
}

}  // namespace

FinaleArt make_finale_art() {
    FinaleArt art;
    art.levels = render_night_city();
    art.figure.image = IndexedImage(320, 200, 0);
    for (int i = 0; i < 16; ++i) art.figure.palette[i] = kFigureColours[i];
    for (int k = 0; k < 256; ++k) art.finale_palette[k] = kLevels[k >> 4];

    FigureRender fig = render_figure();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            auto m = FigureMaterial(fig.material.at(x, y));
            if (m == FigureMaterial::kNone) continue;
            double light = fig.light.at(x, y);
            bool contour = fig.contour.at(x, y) != 0;
            art.figure.image.at(x, y) = contour ? 4 : figure_colour(m, light, x, y);
        }
    draw_case(art.figure.image);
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
    // The haze at the brightest level fills about three fifths of the picture.
    auto glow = std::count(art.levels.pixels.begin(), art.levels.pixels.end(), 15);
    double glow_share = double(glow) / double(art.levels.pixels.size());
    if (glow_share < 0.55 || glow_share > 0.65)
        report.fail(name, "level 15 covers %.1f%% of the picture, not about three fifths",
                    100 * glow_share);
    StepRates steps = level_step_rates(art);
    if (steps.outline > 3 * steps.overall)
        report.fail(
            name,
            "the figure's outline shows in the city: level steps at %.0f%% of it, %.0f%% elsewhere",
            100 * steps.outline, 100 * steps.overall);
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
