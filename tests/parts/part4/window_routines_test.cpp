#include "parts/part4/window_routines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace parts::part4;

// Three 64 KB segments in plain buffers: the picture block, the frame and the screen, each
// byte of the first two telling where it lies.
struct Surfaces {
    std::vector<uint8_t> picture = pattern(1), frame = pattern(2),
                         screen = std::vector<uint8_t>(0x10000, 0);
    WindowSurfaces s{toolkit::Segment::of_buffer(picture), toolkit::Segment::of_buffer(frame),
                     toolkit::Segment::of_buffer(screen)};

    static std::vector<uint8_t> pattern(int seed) {
        std::vector<uint8_t> v(0x10000);
        for (size_t i = 0; i < v.size(); ++i) v[i] = uint8_t(i * 7 + i / 251 + seed);
        return v;
    }
    uint8_t at(std::vector<uint8_t>& v, int row, int column, uint16_t base) {
        return v[uint16_t(base + row * 320 + column)];
    }
};

constexpr uint16_t kWindow = 50 * 320 + 110;
constexpr uint16_t kSource = 0x300 + 100 * 320 + 110;

TEST(WindowRoutines, CopyShowsTheRegionAndLeavesTheDestinationAfterItsRows) {
    Surfaces t;
    EXPECT_EQ(copy_window(t.s, kSource, kWindow, 100), kWindow + 100 * 320);
    for (int r : {0, 57, 99})
        for (int k : {0, 42, 99})
            EXPECT_EQ(t.at(t.screen, r, k, kWindow), t.at(t.picture, r, k, kSource));
    EXPECT_EQ(t.at(t.screen, 0, 100, kWindow), 0) << "100 pixels a row";
    EXPECT_EQ(t.at(t.screen, 100, 0, kWindow), 0) << "100 rows";
}

TEST(WindowRoutines, RestoreMakesTheWindowTheFrameAgain) {
    Surfaces t;
    EXPECT_EQ(restore_window(t.s, kWindow, 100), kWindow + 100 * 320);
    for (int r = 0; r < 100; ++r)
        for (int k = 0; k < 100; ++k)
            ASSERT_EQ(t.at(t.screen, r, k, kWindow), t.at(t.frame, r, k, kWindow));
}

// The second routine of a wipe continues where the first stopped; a remap table starts at its
// first row wherever the call starts, and restore reads the frame's own pixels of the row.
TEST(WindowRoutines, OneRowAsTheSecondRoutineOfAWipe) {
    std::vector<uint16_t> table(10000);
    for (size_t i = 0; i < table.size(); ++i) table[i] = uint16_t((i / 100) * 320 + 99 - i % 100);
    Surfaces t;
    uint16_t bottom = copy_window(t.s, kSource, kWindow, 99);
    EXPECT_EQ(bottom, kWindow + 99 * 320);
    EXPECT_EQ(remap_window(t.s, table, kSource, bottom, 1), kWindow + 100 * 320);
    for (int k : {0, 1, 98, 99})
        EXPECT_EQ(t.at(t.screen, 99, k, kWindow), t.at(t.picture, 0, 99 - k, kSource)) << k;

    EXPECT_EQ(restore_window(t.s, bottom, 1), kWindow + 100 * 320);
    for (int k : {0, 50, 99})
        EXPECT_EQ(t.at(t.screen, 99, k, kWindow), t.at(t.frame, 99, k, kWindow));
    EXPECT_EQ(t.at(t.screen, 98, 0, kWindow), t.at(t.picture, 98, 0, kSource));
}

TEST(WindowRoutines, RemapReadsEachPixelThroughItsEntry) {
    std::vector<uint16_t> table(10000);
    for (size_t i = 0; i < table.size(); ++i) table[i] = uint16_t(31754 - i % 7);
    Surfaces t;
    WindowRoutine remap{WindowRoutine::Kind::remap, table};
    EXPECT_EQ(run_window_routine(remap, t.s, kSource, kWindow, 100), kWindow + 100 * 320);
    for (int i : {0, 1, 6, 9999})
        EXPECT_EQ(t.screen[uint16_t(kWindow + (i / 100) * 320 + i % 100)],
                  t.picture[uint16_t(kSource + table[size_t(i)])]);
}

}  // namespace
