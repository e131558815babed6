#include "parts/part3/jelly_cube_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "art/part3.h"
#include "support/part_harness.h"
#include "toolkit/textured_triangle.h"

namespace parts::part3 {
namespace {

TEST(JellyCube, ShadeRowsScaleBrightnessAndKeepTheRamp) {
    const auto& shade = JellyCubeEffect::shade_table();
    struct Case {
        int level, texel, lit;
    };
    for (Case c : {Case{0, 0x3F, 0x00}, Case{0, 0xFF, 0xC0}, Case{31, 0x3F, 61},
                   Case{16, 0x7F, 0x5F}, Case{31, 0x80, 0x80}, Case{1, 0x3F, 1}, Case{1, 0x1F, 0}})
        EXPECT_EQ(shade[size_t(c.level)][size_t(c.texel)], c.lit) << c.level << " " << c.texel;
}

TEST(JellyCube, SmallRootsToTheNearest) {
    const auto& roots = JellyCubeEffect::sqrt_small_table();
    EXPECT_EQ(roots[0], 0);
    EXPECT_EQ(roots[2], 1);
    EXPECT_EQ(roots[3], 2);
    EXPECT_EQ(roots[6], 2);
    EXPECT_EQ(roots[7], 3);
    EXPECT_EQ(roots[511], 23);
}

TEST(JellyCube, SizeGrowsHoldsAndShrinks) {
    struct Case {
        uint16_t t;
        int16_t size;
    };
    for (Case c :
         {Case{0, 2}, Case{62, 64}, Case{63, 65}, Case{606, 65}, Case{607, 64}, Case{669, 2}})
        EXPECT_EQ(JellyCubeEffect::cube_size(c.t), c.size) << c.t;
}

TEST(JellyCube, AFaceTurnedAwayOrEdgeOnIsNotLit) {
    // Screen corners P0, P1, P3 (x, y, z).
    EXPECT_EQ(JellyCubeEffect::face_level({100, 100, 0}, {50, 100, 0}, {100, 50, 0}), 0);
    EXPECT_EQ(JellyCubeEffect::face_level({100, 100, 0}, {150, 100, 0}, {200, 100, 0}), 0);
    // Straight to the viewer at full size: about 30.
    EXPECT_EQ(JellyCubeEffect::face_level({100, 100, 0}, {100, 200, 0}, {200, 100, 0}), 30);
    // Too small for the table's root: not drawn.
    EXPECT_EQ(JellyCubeEffect::face_level({100, 100, 0}, {100, 102, 0}, {102, 100, 0}), 0);
}

TEST(ShadedTexturedSpan, EveryTexelPassesThroughTheShadeRow) {
    std::array<uint8_t, 8> texels{1, 2, 3, 4, 5, 6, 7, 8};
    std::array<uint16_t, 1> rows{0};
    std::array<uint8_t, 256> shade{};
    for (int k = 0; k < 256; ++k) shade[size_t(k)] = uint8_t(k + 100);
    std::vector<uint8_t> frame(320, 0);
    toolkit::TextureView texture{texels, rows};
    // u from 0 to 8 over the 8 pixels: one texel a pixel.
    toolkit::fill_shaded_textured_span(toolkit::Segment::of_buffer(frame), 0, 10, 17, 0, 0, 8, 0,
                                       texture, shade);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(frame[size_t(10 + x)], 101 + x) << x;
    EXPECT_EQ(frame[9], 0);
    EXPECT_EQ(frame[18], 0);
}

class JellyCubeTest : public testing::Test {
  protected:
    JellyCubeTest() { h.add_shared_block(runtime::SharedBlock::a); }
    struct Extent {
        int left = 320, right = -1, top = 200, bottom = -1;
        bool empty() const { return right < 0; }
    };
    Extent drawn() const {
        Extent e;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (h.chained_pixel(x, y) != 0) {
                    e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                    e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
                }
        return e;
    }
    bool sides_are_identity() const {
        for (uint16_t r = 0; r < 128; ++r)
            if (cube.texture_rows()[r] != r * 128) return false;
        return true;
    }
    support::PartHarness h;
    JellyCubeEffect cube{h.shared_blocks()};
};

TEST_F(JellyCubeTest, TheCubeGrowsFromAPointTooSmallToLight) {
    h.call(cube, 0);  // a few pixels: every face too small for a brightness level
    EXPECT_EQ(h.dac(255), (pc::vga::DacColour{55, 63, 63}));
    EXPECT_TRUE(drawn().empty());
    h.call(cube, 10);  // 24 pixels wide, still unlit
    EXPECT_TRUE(drawn().empty());
    h.call(cube, 30);
    Extent e = drawn();
    ASSERT_FALSE(e.empty());
    EXPECT_LE(e.right - e.left, 100);
    EXPECT_LE(e.bottom - e.top, 100);
    EXPECT_NEAR((e.left + e.right) / 2, 160, 10);
}

TEST_F(JellyCubeTest, DropsLandingsAndTheJump) {
    struct Case {
        uint16_t t;
        int16_t drop;
    };
    h.call(cube, 0);
    for (Case c : {Case{429, -100}, Case{430, -100}, Case{449, 176}, Case{450, 200}, Case{499, 200},
                   Case{500, 200}, Case{549, -94}, Case{550, -100}, Case{569, 176}, Case{570, 200},
                   Case{669, 200}}) {
        h.call(cube, c.t);
        EXPECT_EQ(cube.cube_drop(), c.drop) << "t = " << c.t;
    }
}

TEST_F(JellyCubeTest, TheSidesWobbleAfterEachLanding) {
    h.call(cube, 0);
    h.call(cube, 450);
    EXPECT_TRUE(sides_are_identity()) << "frame 0";
    h.call(cube, 462);
    EXPECT_EQ(cube.texture_rows()[64], 27 * 128) << "frame 12";
    h.call(cube, 500);  // frame 50, then the one reset: no change
    EXPECT_TRUE(sides_are_identity());
    h.call(cube, 512);  // the wobble goes on through the jump
    EXPECT_NE(cube.texture_rows()[64], 64 * 128);
    h.call(cube, 657);
    EXPECT_EQ(cube.texture_rows()[64], 69 * 128) << "frame 87";
    h.call(cube, 669);
    EXPECT_TRUE(sides_are_identity());
    for (uint16_t r = 128; r < 384; ++r) ASSERT_EQ(cube.texture_rows()[r], r * 128);
}

TEST_F(JellyCubeTest, AFirstCallPastFiveHundredResetsTheWobbleItCopied) {
    h.call(cube, 520);  // frame 70 copied, then the reset
    EXPECT_TRUE(sides_are_identity());
    h.call(cube, 521);
    EXPECT_FALSE(sides_are_identity());
}

TEST_F(JellyCubeTest, EveryFrameStaysWhereTheFillNeedsNoClipping) {
    h.call(cube, 0);
    Extent all;
    for (uint16_t t = 0; t <= 669; ++t) {
        h.call(cube, t);
        Extent e = drawn();
        if (e.empty()) continue;
        all.left = std::min(all.left, e.left), all.right = std::max(all.right, e.right);
        all.top = std::min(all.top, e.top), all.bottom = std::max(all.bottom, e.bottom);
    }
    EXPECT_GE(all.left, 69);
    EXPECT_LE(all.right, 255);
    EXPECT_GE(all.top, 0);
    EXPECT_LE(all.bottom, 194);
}

TEST_F(JellyCubeTest, AnOvertakenWindowDrawsTheLastFrame) {
    h.call(cube, 0);
    h.call(cube, 669);
    pc::Frame last = h.screen();
    h.call(cube, 9000);
    EXPECT_EQ(h.screen().rgb, last.rgb);
}

}  // namespace
}  // namespace parts::part3
