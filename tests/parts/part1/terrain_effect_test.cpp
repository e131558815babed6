#include "parts/part1/terrain_effect.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "parts/part1/quad_morph_effect.h"
#include "support/part_harness.h"

namespace parts::part1 {
namespace {

using Point = TerrainEffect::ShadingPoint;

class TerrainTest : public testing::Test {
  protected:
    TerrainTest() {
        work_ = h.add_shared_block(runtime::SharedBlock::a);
        // What the terrain takes over from the quad morph: mode 13h and its colours.
        QuadMorphEffect morph(h.shared_blocks());
        h.call(morph, 99);
    }

    support::PartHarness h;
    uint16_t work_ = 0;
    std::vector<uint8_t> flat_map_ = std::vector<uint8_t>(78 * 78, 1);
};

// A plain at level 1: every triangle faces 16 * 100 / 141 = 11 and weighs 10, so every vertex
// gets (176 * 10) >> 8 = 6; the plain spans rows 59 (far) to 168 (near).
TEST_F(TerrainTest, AFlatLevelOnePlainHasColour6) {
    TerrainEffect terrain(h.shared_blocks(), flat_map_);
    h.call(terrain, 0);
    std::vector<uint8_t> pixels = h.chained_screen();
    int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
    for (int i = 0; i < 64000; ++i) {
        if (pixels[size_t(i)] == 0) continue;
        ASSERT_EQ(pixels[size_t(i)], 6) << "pixel " << i % 320 << ", " << i / 320;
        x0 = std::min(x0, i % 320), x1 = std::max(x1, i % 320);
        y0 = std::min(y0, i / 320), y1 = std::max(y1, i / 320);
    }
    EXPECT_EQ(x0, 36);
    EXPECT_EQ(x1, 283);  // vertex column 284: the truncated slopes fall short of it
    EXPECT_EQ(y0, 59);
    EXPECT_EQ(y1, 168);
}

TEST_F(TerrainTest, DrawsOnlyOnEveryFourthTick) {
    TerrainEffect terrain(h.shared_blocks(), flat_map_);
    h.call(terrain, 4);
    std::vector<uint8_t> drawn = h.chained_screen();
    h.machine().memory().write8(work_, 0, 99);  // a frame would clear the buffer
    h.keep_frames(0);
    uint64_t retraces = h.vga().frame_number();
    for (uint16_t t : {5, 6, 7, 961, 65535}) h.call(terrain, t);
    EXPECT_EQ(h.vga().frame_number(), retraces) << "no retrace wait either";
    EXPECT_EQ(h.chained_screen(), drawn);
    EXPECT_EQ(h.machine().memory().read8(work_, 0), 99);
}

TEST(TerrainShade, TheMeanLevelWeighsTheShade) {
    // The two flat triangles of one cell, at levels 1, 1, 1 / 1, 1, 2 / 1, 2, 2 / 15, 15, 15.
    auto value = [](uint8_t l0, uint8_t l1, uint8_t l2) {
        return TerrainEffect::shade_terrain_triangle({0, -4, 0, l0}, {10, -4, 0, l1},
                                                     {10, -14, 10, l2});
    };
    EXPECT_EQ(value(1, 1, 1), 6);
    EXPECT_EQ(value(1, 1, 2), 11);  // level sum 4 counts as 6: level 2, factor 16
    EXPECT_EQ(value(1, 2, 2), 11);  // 5 counts as 6
    EXPECT_EQ(value(2, 2, 3), 11);  // 7: level 2
    EXPECT_EQ(value(15, 15, 15), 43);
}

TEST(TerrainShade, ShadeRunsFrom3To15) {
    // Facing the gz axis: 16 |Nz| / |N| = 16, kept to 15; the largest value of all.
    EXPECT_EQ(TerrainEffect::shade_terrain_triangle({0, 0, 0, 15}, {10, 0, 0, 15}, {0, 10, 0, 15}),
              (16 * 15 * 63) >> 8);
    // No gz part in the normal: the shade's floor of 3.
    EXPECT_EQ(TerrainEffect::shade_terrain_triangle({0, 0, 0, 15}, {10, 0, 0, 15}, {10, 0, 10, 15}),
              (16 * 3 * 63) >> 8);
}

TEST(TerrainShade, TheRootIsKeptToAByte) {
    EXPECT_EQ(TerrainEffect::approx_root(0x4000), 128);
    EXPECT_EQ(TerrainEffect::approx_root(40000), 200);
    EXPECT_EQ(TerrainEffect::approx_root(65534), 255);
    EXPECT_EQ(TerrainEffect::approx_root(65535), 255);  // 65535 / 255 = 257: the step gives 256
}

TEST(TerrainPath, ADiagonalLoopThatWrapsTheMapRows) {
    EXPECT_EQ(TerrainEffect::terrain_path(0).column, 39);
    EXPECT_EQ(TerrainEffect::terrain_path(0).row, 37);
    EXPECT_EQ(TerrainEffect::terrain_path(151).column, 38);
    EXPECT_EQ(TerrainEffect::terrain_path(151).row, 38);
    EXPECT_EQ(TerrainEffect::terrain_path(113).column, 38);
    EXPECT_EQ(TerrainEffect::terrain_path(113).row, 76);
    EXPECT_EQ(TerrainEffect::terrain_path(152).column, 39);
    for (uint16_t k = 0; k < TerrainEffect::kPathEntries; ++k) {
        auto a = TerrainEffect::terrain_path(k), b = TerrainEffect::terrain_path(uint16_t(k + 1));
        ASSERT_EQ(std::abs(a.column - b.column), 1) << k;
        ASSERT_EQ(std::abs(a.row - b.row), 1) << k;
    }
}

// The frame at t shows buffer row floor(y * (967 - t) / 200) on screen row y during the last
// 200 ticks; at t = 964 only the empty top three buffer rows remain.
TEST_F(TerrainTest, TheLastTicksStretchTheTopRowsDown) {
    TerrainEffect terrain(h.shared_blocks(), flat_map_);
    h.call(terrain, 764);
    std::vector<uint8_t> whole = h.chained_screen();
    h.call(terrain, 768);  // step 199/200
    std::vector<uint8_t> stretched = h.chained_screen();
    for (int y = 0; y < 200; ++y) {
        int row = y * 199 / 200;
        ASSERT_TRUE(std::equal(stretched.begin() + y * 320, stretched.begin() + y * 320 + 320,
                               whole.begin() + row * 320))
            << "screen row " << y;
    }
    h.call(terrain, 964);
    EXPECT_EQ(h.chained_screen(), std::vector<uint8_t>(64000, 0));
    h.call(terrain, 968);  // overtaken: copied unstretched again
    EXPECT_EQ(h.chained_screen(), whole);
}

// With the show's own map every frame keeps its vertex colours within the terrain ramp's
// lower 48 colours.
TEST_F(TerrainTest, TheShowsMapStaysInsideTheRamp) {
    TerrainEffect terrain(h.shared_blocks());
    for (uint16_t t = 0; t < 768; t += 4 * 12) {
        h.call(terrain, t);
        std::set<uint8_t> colours;
        for (uint16_t i = 0; i < 64000; ++i) colours.insert(h.machine().memory().read8(work_, i));
        EXPECT_LE(*colours.rbegin(), 47) << "t = " << t;
    }
}

}  // namespace
}  // namespace parts::part1
