#include "parts/part3/block_city_effect.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "parts/part3/fill_wall_columns.h"
#include "support/part_harness.h"

namespace parts::part3 {
namespace {

std::array<uint8_t, 3> colour(int c) {
    const auto& p = BlockCityEffect::palette();
    return {p[size_t(c) * 3], p[size_t(c) * 3 + 1], p[size_t(c) * 3 + 2]};
}

TEST(BlockCity, PaletteEnds) {
    struct Case {
        int colour;
        std::array<uint8_t, 3> rgb;
    };
    for (Case c : {Case{0, {0, 0, 0}}, Case{1, {11, 4, 63}}, Case{31, {34, 30, 63}},
                   Case{32, {0, 53, 8}}, Case{63, {13, 43, 26}}, Case{64, {0, 0, 0}},
                   Case{127, {53, 57, 63}}, Case{128, {0, 0, 0}}, Case{191, {62, 63, 39}},
                   Case{192, {0, 0, 0}}, Case{255, {63, 46, 56}}})
        EXPECT_EQ(colour(c.colour), c.rgb) << "colour " << c.colour;
    for (int c = 2; c <= 31; ++c) EXPECT_EQ(colour(c)[2], 63) << "sky colour " << c;
}

TEST(BlockCity, BackgroundIsLightestAtTheHorizon) {
    const auto& lines = BlockCityEffect::background_lines();
    EXPECT_EQ(lines[0], 1);
    EXPECT_EQ(lines[88], 30);
    for (int r = 89; r < 100; ++r) EXPECT_EQ(lines[size_t(r)], 31) << r;
    for (int r = 1; r < 100; ++r) EXPECT_GE(lines[size_t(r)], lines[size_t(r - 1)]) << r;
    EXPECT_EQ(lines[100], 62);
    for (int r = 101; r < 200; ++r) EXPECT_LE(lines[size_t(r)], lines[size_t(r - 1)]) << r;
    for (int r = 184; r < 200; ++r) EXPECT_EQ(lines[size_t(r)], 40) << r;
}

TEST(BlockCity, ScaleZoomsInHoldsAndZoomsOut) {
    struct Case {
        uint16_t u;
        int16_t s;
    };
    for (Case c :
         {Case{0, 0}, Case{199, 199}, Case{200, 200}, Case{799, 200}, Case{800, 200}, Case{999, 1}})
        EXPECT_EQ(BlockCityEffect::city_scale(c.u), c.s) << c.u;
}

TEST(BlockCity, TheLightCirclesOnceEvery360Ticks) {
    for (uint16_t u = 0; u < 360; ++u) {
        auto lights = BlockCityEffect::corner_lights(u);
        EXPECT_EQ(lights, BlockCityEffect::corner_lights(uint16_t(u + 360)));
        for (uint8_t l : lights) ASSERT_LE(l, 62);
        // The corner opposite the light gets none of it.
        EXPECT_EQ(std::min({lights[0], lights[1], lights[2], lights[3]}), 0) << u;
    }
    // u = 45: a1 = 180, the cosines are -1, 0, 1, 0.
    EXPECT_EQ(BlockCityEffect::corner_lights(45), (std::array<uint8_t, 4>{0, 20, 62, 20}));
}

// --- the column fill ---

struct ColumnCase {
    const char* name;
    WallColumnEnd a, b;
    int column;  // a column to look at
    int top, bottom;
    uint8_t colour;
};

class WallColumnsTest : public testing::TestWithParam<ColumnCase> {
  protected:
    WallColumnsTest() : work(0x10000, 0xEE) {}
    int first_row(int x) const {
        for (int y = 0; y < 200; ++y)
            if (work[size_t(y) * 320 + size_t(x)] != 0xEE) return y;
        return -1;
    }
    int last_row(int x) const {
        for (int y = 199; y >= 0; --y)
            if (work[size_t(y) * 320 + size_t(x)] != 0xEE) return y;
        return -1;
    }
    std::vector<uint8_t> work;
};

TEST_P(WallColumnsTest, Interpolates) {
    const ColumnCase& c = GetParam();
    fill_wall_columns(toolkit::Segment::of_buffer(work), c.a, c.b);
    EXPECT_EQ(first_row(c.column), c.top);
    EXPECT_EQ(last_row(c.column), c.bottom);
    if (c.top >= 0) {
        EXPECT_EQ(work[size_t(c.top) * 320 + size_t(c.column)], c.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, WallColumnsTest,
    testing::Values(
        // Columns 10..13 (w = 4): the top falls 8 rows over 4 columns, 2 a column, from its
        // half; the colour rises 12 over 4, 3 a column.
        ColumnCase{"left_end", {10, 20, 60, 100}, {13, 28, 60, 112}, 10, 20, 60, 100},
        ColumnCase{"third_column", {10, 20, 60, 100}, {13, 28, 60, 112}, 12, 24, 60, 106},
        ColumnCase{"ends_exchanged", {13, 28, 60, 112}, {10, 20, 60, 100}, 12, 24, 60, 106},
        ColumnCase{"rising_top_subtracts", {10, 28, 60, 112}, {13, 20, 60, 100}, 12, 24, 60, 106},
        ColumnCase{
            "the_right_end_is_not_reached", {10, 20, 60, 100}, {13, 28, 60, 112}, 13, 26, 60, 109},
        ColumnCase{"top_clipped_at_row_0", {0, -30, 50, 7}, {5, -30, 50, 7}, 2, 0, 50, 7},
        ColumnCase{"bottom_clipped_at_199", {0, 150, 250, 7}, {5, 150, 250, 7}, 2, 150, 199, 7},
        ColumnCase{"negative_bottom_counts_as_199", {0, 10, -5, 7}, {5, 10, -5, 7}, 2, 10, 199, 7},
        ColumnCase{"equal_x_draws_nothing", {40, 10, 90, 7}, {40, 10, 90, 7}, 40, -1, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WallColumns, ASideOf256ColumnsDrawsInOneColour) {
    std::vector<uint8_t> work(0x10000, 0);
    fill_wall_columns(toolkit::Segment::of_buffer(work), {0, 0, 0, 70}, {255, 0, 0, 90});
    EXPECT_EQ(work[255], 70);
}

// From column 0 to column FFFFh the 16-bit count is 0: no step to divide out, no column.
TEST(WallColumns, ASideOf65536ColumnsDrawsNothing) {
    std::vector<uint8_t> work(0x10000, 0xEE);
    fill_wall_columns(toolkit::Segment::of_buffer(work), {0, 10, 90, 70}, {-1, 20, 80, 90});
    EXPECT_EQ(work, std::vector<uint8_t>(0x10000, 0xEE));
}

// --- the module ---

class BlockCityTest : public testing::Test {
  protected:
    BlockCityTest() { h.add_shared_block(runtime::SharedBlock::a); }
    bool row_is(int y, uint8_t c) const {
        for (int x = 0; x < 320; ++x)
            if (h.chained_pixel(x, y) != c) return false;
        return true;
    }
    support::PartHarness h;
    BlockCityEffect city{h.shared_blocks()};
};

TEST_F(BlockCityTest, TheGradientOpensFromTheCentreLine) {
    h.call(city, 0);
    for (int y = 0; y < 200; ++y) ASSERT_TRUE(row_is(y, 0)) << y;
    EXPECT_EQ(h.dac(1), (pc::vga::DacColour{11, 4, 63}));
    h.call(city, 1);
    EXPECT_TRUE(row_is(99, 31));
    EXPECT_TRUE(row_is(100, 62));
    EXPECT_TRUE(row_is(98, 0));
    EXPECT_TRUE(row_is(101, 0));
    h.call(city, 99);
    EXPECT_TRUE(row_is(1, BlockCityEffect::background_lines()[1]));
    EXPECT_TRUE(row_is(198, 40));
    EXPECT_TRUE(row_is(0, 0));
}

TEST_F(BlockCityTest, AtScaleZeroOnlyTheGradientIsShown) {
    h.call(city, 0);
    h.call(city, 100);  // u = 0: every point projects to the centre
    h.call(city, 101);  // shows what u = 0 composed
    const auto& lines = BlockCityEffect::background_lines();
    for (int y = 0; y < 200; ++y) ASSERT_TRUE(row_is(y, lines[size_t(y)])) << y;
}

TEST_F(BlockCityTest, TowersStandInTheirRampsOverTheGradient) {
    h.call(city, 0);
    h.call(city, 500);
    h.call(city, 501);
    int tower_pixels = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t c = h.chained_pixel(x, y);
            if (c >= 64)
                ++tower_pixels;
            else
                ASSERT_EQ(c, BlockCityEffect::background_lines()[size_t(y)]) << x << "," << y;
        }
    EXPECT_GT(tower_pixels, 4000);
}

TEST_F(BlockCityTest, ThePaletteFadesToBlackAtTheEnd) {
    h.call(city, 0);
    h.call(city, 972);  // u = 872: not yet
    EXPECT_EQ(h.dac(127), (pc::vga::DacColour{53, 57, 63}));
    h.call(city, 973);  // u = 873: f = 254
    EXPECT_EQ(h.dac(127), (pc::vga::DacColour{52, 56, 62}));
    h.call(city, 1099);  // u = 999: f = 2, already black
    EXPECT_EQ(h.dac_palette(), (std::array<uint8_t, 768>{}));
}

TEST_F(BlockCityTest, AnOvertakenWindowEndsBlack) {
    h.call(city, 30000);
    EXPECT_EQ(h.dac_palette(), (std::array<uint8_t, 768>{}));
}

}  // namespace
}  // namespace parts::part3
