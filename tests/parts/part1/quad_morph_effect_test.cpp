#include "parts/part1/quad_morph_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/part_harness.h"
#include "toolkit/flat_triangle.h"

namespace parts::part1 {
namespace {

class QuadMorphTest : public testing::Test {
  protected:
    QuadMorphTest() { h.add_shared_block(runtime::SharedBlock::a); }

    // The screen the two triangles of a quad with these corners give.
    static std::vector<uint8_t> expected_screen(const std::array<toolkit::ScreenVertex, 4>& p,
                                                uint8_t colour) {
        std::vector<uint8_t> frame(0x10000, 0);
        toolkit::Triangle upper{p[0], p[1], p[2]}, lower{p[1], p[2], p[3]};
        toolkit::fill_triangle_linear(toolkit::Segment::of_buffer(frame), upper, colour);
        toolkit::fill_triangle_linear(toolkit::Segment::of_buffer(frame), lower, colour);
        frame.resize(64000);
        return frame;
    }

    support::PartHarness h;
    QuadMorphEffect morph{h.shared_blocks()};
};

TEST_F(QuadMorphTest, TheWholeScreenInColour64AtTheStart) {
    h.call(morph, 0);
    EXPECT_EQ(h.chained_screen(), std::vector<uint8_t>(64000, 64));
    EXPECT_EQ(h.dac(64).r, 10);
    EXPECT_EQ(h.dac(64).g, 40);
    EXPECT_EQ(h.dac(64).b, 20);
    EXPECT_EQ(h.machine().memory().read8(0x40, 0x49), 0x13);
}

TEST_F(QuadMorphTest, HalfwayCornersAndColour) {
    h.call(morph, 0);
    h.call(morph, 50);
    EXPECT_EQ(h.chained_screen(),
              expected_screen({{{47, 30}, {19, 182}, {272, 30}, {300, 182}}}, 114));
}

TEST_F(QuadMorphTest, LastTickOfTheWindow) {
    h.call(morph, 99);
    EXPECT_EQ(h.chained_screen(),
              expected_screen({{{94, 59}, {38, 165}, {226, 59}, {282, 165}}}, 163));
}

// Past the window the corners extrapolate until one would leave the screen; the quad then
// stays where it was at t = 333, while the colour goes on wrapping.
TEST_F(QuadMorphTest, OvertakenTicksStayOnTheScreen) {
    h.call(morph, 333);
    std::vector<uint8_t> at_333 = h.chained_screen();
    EXPECT_EQ(at_333, expected_screen({{{316, 199}, {129, 83}, {6, 199}, {193, 83}}}, 141));
    h.call(morph, 334 + 256);
    for (uint8_t& p : at_333)
        if (p) p = uint8_t(334 + 256 + 64);
    EXPECT_EQ(h.chained_screen(), at_333);
}

TEST(TerrainPalette, RampsRoundHalvesDown) {
    const auto& p = QuadMorphEffect::terrain_palette();
    auto colour = [&](int k) {
        return std::array<int, 3>{p[size_t(k) * 3], p[size_t(k) * 3 + 1], p[size_t(k) * 3 + 2]};
    };
    EXPECT_EQ(colour(0), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(colour(63), (std::array<int, 3>{63, 63, 39}));
    EXPECT_EQ(colour(89), (std::array<int, 3>{9, 31, 16}));
    EXPECT_EQ(colour(139), (std::array<int, 3>{7, 14, 9}));
    EXPECT_EQ(colour(163), (std::array<int, 3>{6, 6, 6}));
}

TEST_F(QuadMorphTest, ColourZeroIsBlackAndColoursAbove163AreLeft) {
    h.call(morph, 0);
    EXPECT_EQ(h.dac(0).g, 0);
    EXPECT_EQ(h.dac(163).r, 6);
    pc::vga::DacColour c200 = h.dac(200);
    EXPECT_FALSE(c200.r == 0 && c200.g == 0 && c200.b == 0) << "the mode's default colour";
}

}  // namespace
}  // namespace parts::part1
