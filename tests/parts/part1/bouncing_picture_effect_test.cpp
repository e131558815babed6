#include "parts/part1/bouncing_picture_effect.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/case_name.h"
#include "support/part_harness.h"

namespace parts::part1 {
namespace {

constexpr uint16_t kPixels = 768;  // the unpacked picture's rows, past its palette

class BouncingPictureTest : public testing::Test {
  protected:
    BouncingPictureTest() { work_ = h.add_shared_block(runtime::SharedBlock::a); }

    // Runs the set-up (and the frame for t = 0), then puts a picture of our own in place of
    // the unpacked one, so that every pixel says where it came from.
    void set_up_with_picture(const std::function<uint8_t(int x, int y)>& pixel) {
        h.call(bounce, 0);
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 240; ++x)
                h.machine().memory().write8(work_, uint16_t(kPixels + y * 240 + x), pixel(x, y));
    }

    // First and last lit column of a screen row (-1, -1 for a black row).
    std::pair<int, int> row_extent(int y) const {
        int first = -1, last = -1;
        for (int x = 0; x < 320; ++x)
            if (h.chained_pixel(x, y) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }

    support::PartHarness h;
    BouncingPictureEffect bounce{h.shared_blocks()};
    uint16_t work_ = 0;
};

TEST_F(BouncingPictureTest, SetUpLoadsThePicturesPalette) {
    h.call(bounce, 0);
    for (int colour : {0, 1, 25, 26, 255}) {
        pc::vga::DacColour c = h.dac(uint8_t(colour));
        uint16_t at = uint16_t(colour * 3);
        EXPECT_EQ(c.r, h.machine().memory().read8(work_, at)) << colour;
        EXPECT_EQ(c.g, h.machine().memory().read8(work_, uint16_t(at + 1))) << colour;
        EXPECT_EQ(c.b, h.machine().memory().read8(work_, uint16_t(at + 2))) << colour;
    }
    EXPECT_EQ(h.machine().memory().read8(0x40, 0x49), 0x13);
}

TEST_F(BouncingPictureTest, TheSquashTablesHaveTheirShapes) {
    EXPECT_EQ(BouncingPictureEffect::bounce_squash(249), 0);
    EXPECT_EQ(BouncingPictureEffect::bounce_squash(260), -11);
    EXPECT_EQ(BouncingPictureEffect::bounce_squash(380), 14);
    EXPECT_EQ(BouncingPictureEffect::bounce_squash(790), -30);
    EXPECT_EQ(BouncingPictureEffect::bulge_profile(0), 0);
    EXPECT_EQ(BouncingPictureEffect::bulge_profile(500), 255);
}

// The picture's last row reaches screen row 0 at t = 14: rows 148 and 149 on screen rows 0, 1.
TEST_F(BouncingPictureTest, FirstShowsARowAtTick14) {
    set_up_with_picture([](int, int y) { return uint8_t(1 + y); });
    h.call_ticks(bounce, 1, 13);
    for (int y = 0; y < 200; ++y) ASSERT_EQ(row_extent(y).first, -1) << "row " << y;
    h.call(bounce, 14);
    EXPECT_EQ(row_extent(0), std::make_pair(40, 279));
    EXPECT_EQ(h.chained_pixel(40, 0), 149);
    EXPECT_EQ(h.chained_pixel(279, 1), 150);
    EXPECT_EQ(row_extent(2).first, -1);
}

struct WidthCase {
    uint16_t t;
    int first_row;  // first visible picture row
    int top_width;  // its width
    int extreme;    // the widest (bulging) or narrowest (pinched) row
    bool bulging;
};

class BouncingWidthTest : public BouncingPictureTest,
                          public testing::WithParamInterface<WidthCase> {};

// Rows are scaled to 240 + 2e pixels about column 159.5, e following the bulge profile.
TEST_P(BouncingWidthTest, RowWidthsFollowTheSquash) {
    const WidthCase& c = GetParam();
    set_up_with_picture([](int x, int) { return uint8_t(1 + x); });
    h.call(bounce, c.t);
    int extreme = c.bulging ? 0 : 320;
    for (int y = c.first_row; y < 200; ++y) {
        auto [first, last] = row_extent(y);
        if (first < 0) break;
        int width = last - first + 1;
        ASSERT_EQ(first + last, 319) << "row " << y << " is not centred";
        EXPECT_EQ(h.chained_pixel(first, y), 1) << "row " << y << " starts at column 0";
        extreme = c.bulging ? std::max(extreme, width) : std::min(extreme, width);
    }
    if (c.first_row > 0) {
        EXPECT_EQ(row_extent(c.first_row - 1).first, -1);
    }
    auto [first, last] = row_extent(c.first_row);
    EXPECT_EQ(last - first + 1, c.top_width);
    EXPECT_EQ(extreme, c.extreme);
}

INSTANTIATE_TEST_SUITE_P(Squash, BouncingWidthTest,
                         testing::Values(WidthCase{130, 85, 240, 260, true},  // s = 260
                                         WidthCase{190, 0, 222, 212, false},  // s = 380
                                         WidthCase{100, 24, 240, 240, true}),
                         support::CaseName{});  // still falling

TEST_F(BouncingPictureTest, PastTheTablesTheScreenStaysBlack) {
    set_up_with_picture([](int, int) { return uint8_t(7); });
    h.call(bounce, 555);
    EXPECT_NE(row_extent(199).first, -1) << "the last row still shows";
    for (uint16_t t : {556, 575, 700, 65535}) {
        h.call(bounce, t);
        for (int y = 0; y < 200; ++y) ASSERT_EQ(row_extent(y).first, -1) << t << " row " << y;
    }
}

}  // namespace
}  // namespace parts::part1
