// Part two's palettes and tables that follow from formulas.
#include <cmath>

#include "art/part2/part2_art.h"

namespace art {

namespace {

double degrees(double d) {
    return d * kPi / 180.0;
}

void push_rgb(std::vector<uint8_t>& out, int r, int g, int b) {
    out.push_back(uint8_t(r));
    out.push_back(uint8_t(g));
    out.push_back(uint8_t(b));
}

struct Expect {
    const char* table;
    size_t index;
    int value;
};

}  // namespace

int nearest_half_up(double value) {
    return int(std::floor(value + 0.5 + 1e-9));
}

std::vector<uint8_t> make_star_shade_ramp() {
    std::vector<uint8_t> out;
    for (int i = 0; i < 64; ++i)
        push_rgb(out, nearest_half_up(63 * std::sin(degrees(90.0 * i / 64))), i,
                 nearest_half_up(63 * (1 - std::cos(degrees(90.0 * i / 64)))));
    return out;
}

std::vector<uint8_t> make_trail_grey_ramp() {
    std::vector<uint8_t> out;
    for (int i = 0; i < 128; ++i) {
        if (i <= 80)
            push_rgb(out, nearest_half_up(63.0 * i / 80), nearest_half_up(53.0 * i / 80),
                     nearest_half_up(47.0 * i / 80));
        else if (i <= 100)
            push_rgb(out, 63, nearest_half_up(53 + 10.0 * (i - 80) / 20),
                     nearest_half_up(47 + 16.0 * (i - 80) / 20));
        else
            push_rgb(out, 63, 63, 63);
    }
    return out;
}

std::vector<uint8_t> make_trail_hue_palette() {
    std::vector<uint8_t> out;
    for (int i = 0; i < 128; ++i) {
        if (i < 64) {
            int red = i == 0 ? 0 : nearest_half_up(63 * std::sin(degrees(180.0 * (i - 1) / 64)));
            push_rgb(out, red, i, i < 32 ? 32 - i : 2 * (i - 32));
        } else if (i < 96) {
            push_rgb(out, i - 64, 127 - i, 191 - 2 * i);
        } else {
            push_rgb(out, i - 64, 127 - i, i - 96);
        }
    }
    return out;
}

std::vector<uint8_t> make_colour_swing() {
    std::vector<uint8_t> out;
    for (int i = 0; i < 600; ++i)
        out.push_back(uint8_t(int8_t(nearest_half_up(32 * std::sin(2 * kPi * i / 300)))));
    return out;
}

std::vector<uint16_t> make_unfold_height_table() {
    std::vector<uint16_t> out;
    for (int t = 0; t < 150; ++t)
        out.push_back(uint16_t(nearest_half_up(200 * std::sin(degrees(90.0 * t / 150)))));
    return out;
}

std::vector<uint16_t> make_unfold_brightness_table() {
    std::vector<uint16_t> out;
    for (int t = 0; t < 150; ++t)
        out.push_back(uint16_t(nearest_half_up(255 * std::sin(degrees(90.0 * t / 150)))));
    return out;
}

std::vector<uint8_t> make_low_nibble_palette(const std::vector<uint8_t>& figure_block) {
    std::vector<uint8_t> out;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) out.push_back(figure_block[size_t(i & 15) * 3 + size_t(c)]);
    return out;
}

// Values the effects are tuned to; a table that misses one fails the build.
void check_part2_tables(RuleReport& report) {
    auto ramp = make_star_shade_ramp();
    auto grey = make_trail_grey_ramp();
    auto hue = make_trail_hue_palette();
    auto swing = make_colour_swing();
    auto height = make_unfold_height_table();
    auto bright = make_unfold_brightness_table();
    const Expect expects[] = {
        {"star_shade_ramp", 63 * 3, 63},
        {"star_shade_ramp", 63 * 3 + 2, 61},
        {"star_shade_ramp", 0, 0},
        {"trail_grey_ramp", 80 * 3 + 1, 53},
        {"trail_grey_ramp", 40 * 3, 32},
        {"trail_grey_ramp", 90 * 3 + 2, 55},
        {"trail_grey_ramp", 127 * 3 + 2, 63},
        {"trail_hue_palette", 0, 0},
        {"trail_hue_palette", 33 * 3, 63},
        {"trail_hue_palette", 64 * 3 + 2, 63},
        {"trail_hue_palette", 127 * 3 + 2, 31},
        {"colour_swing", 75, 32},
        {"colour_swing", 225, 256 - 32},
        {"unfold_height_table", 149, 200},
        {"unfold_height_table", 1, 2},
        {"unfold_brightness_table", 50, 128},
        {"unfold_brightness_table", 1, 3},
        {"unfold_brightness_table", 149, 255},
    };
    for (const Expect& e : expects) {
        std::string name = e.table;
        int got = name == "star_shade_ramp"       ? ramp[e.index]
                  : name == "trail_grey_ramp"     ? grey[e.index]
                  : name == "trail_hue_palette"   ? hue[e.index]
                  : name == "colour_swing"        ? swing[e.index]
                  : name == "unfold_height_table" ? height[e.index]
                                                  : bright[e.index];
        if (got != e.value) report.fail(e.table, "entry %zu is %d, not %d", e.index, got, e.value);
    }
    for (const auto* table : {&ramp, &grey, &hue})
        for (uint8_t v : *table)
            if (v > 63) report.fail("part2 palettes", "a DAC value %u above 63", v);
    for (size_t i = 1; i < height.size(); ++i)
        if (height[i] < height[i - 1] || height[i] == 0)
            report.fail("unfold_height_table", "entry %zu does not grow from 1 on", i);
}

}  // namespace art
