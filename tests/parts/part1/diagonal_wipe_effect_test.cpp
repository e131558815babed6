#include "parts/part1/diagonal_wipe_effect.h"

#include <gtest/gtest.h>

#include "support/part_harness.h"

namespace parts::part1 {
namespace {

constexpr uint8_t kRed = DiagonalWipeEffect::kWipeColour;

class DiagonalWipeTest : public testing::Test {
  protected:
    int uncovered() const {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) n += h.chained_pixel(x, y) != kRed;
        return n;
    }
    int covered_rows_in_column(int x) const {
        int n = 0;
        for (int y = 0; y < 200; ++y) n += h.chained_pixel(x, y) == kRed;
        return n;
    }
    support::PartHarness h;
    DiagonalWipeEffect wipe;
};

TEST_F(DiagonalWipeTest, FirstFrameFillsTheTopAndBottomRows) {
    h.call(wipe, 0);
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(h.chained_pixel(x, 0), kRed) << x;
        ASSERT_EQ(h.chained_pixel(x, 199), kRed) << x;
    }
    EXPECT_EQ(uncovered(), 320 * 198);
}

TEST_F(DiagonalWipeTest, TrianglesGrowTwoRowsATick) {
    h.call(wipe, 50);
    // Column 0: rows 0..100 and the other triangle's bottom row.
    EXPECT_EQ(covered_rows_in_column(0), 102);
    EXPECT_EQ(h.chained_pixel(0, 100), kRed);
    EXPECT_EQ(h.chained_pixel(0, 101), 0);
    EXPECT_EQ(covered_rows_in_column(319), 102);  // rows 99..199 and row 0
    EXPECT_EQ(h.chained_pixel(319, 99), kRed);
    EXPECT_EQ(h.chained_pixel(319, 98), 0);
}

TEST_F(DiagonalWipeTest, LastTickLeavesAThinDiagonal) {
    h.call_ticks(wipe, 0, 99);
    EXPECT_EQ(uncovered(), 121);
}

TEST_F(DiagonalWipeTest, OvertakenWindowStopsAtTheScreenEdge) {
    // A byte past the last row would be the first thing the lower corner reached.
    h.machine().write8(0xA000, 64000, 0x5A);
    h.call(wipe, 100);
    EXPECT_LT(uncovered(), 121);
    h.call(wipe, 60000);
    EXPECT_LT(uncovered(), 121);
    EXPECT_EQ(h.machine().read8(0xA000, 64000), 0x5A);
}

}  // namespace
}  // namespace parts::part1
