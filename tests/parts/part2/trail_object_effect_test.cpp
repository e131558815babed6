#include "parts/part2/trail_object_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "art/part2_art.h"
#include "support/case_name.h"
#include "support/part_harness.h"

namespace parts::part2 {
namespace {

using Phase = TrailObjectEffect::Phase;

class TrailObjectTest : public testing::Test {
  protected:
    TrailObjectTest() {
        block_ = h.add_shared_block(runtime::SharedBlock::a);
        // A screen as the star leaves it: every pixel says where it is.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                h.machine().write8(0xA000, uint16_t(y * 320 + x), start_pixel(x, y));
    }
    static uint8_t start_pixel(int x, int y) { return uint8_t(1 + (x * 7 + y * 3) % 15); }
    uint8_t screen(int x, int y) const { return h.chained_pixel(x, y); }
    bool in_square(int x, int y) const { return x < 160 && y >= 20 && y < 180; }
    // The washed value of a base palette value v for k.
    static uint8_t washed(uint8_t v, int k) {
        return uint8_t(v + (((63 - v) * ((4 * k) & 255)) >> 8));
    }
    void expect_dac_from(std::span<const uint8_t> base, int k) const {
        auto dac = h.dac_palette();
        for (int i = 1; i < 128; ++i)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(dac[(128 + i) * 3 + c], washed(base[i * 3 + c], k)) << i << " k " << k;
    }

    support::PartHarness h;
    TrailObjectEffect trail{h.shared_blocks()};
    uint16_t block_ = 0;
};

TEST_F(TrailObjectTest, SetUpSavesTheFigureAndClearsTheSquare) {
    h.call(trail, 1);  // set-up; tick 1 draws nothing
    auto grey = art::part2::trail_grey_ramp();
    auto dac = h.dac_palette();
    EXPECT_TRUE(std::equal(grey.begin(), grey.end(), dac.begin() + 128 * 3));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(screen(x, y), in_square(x, y) ? 0 : start_pixel(x, y)) << x << ", " << y;
            if (x >= 200) {
                ASSERT_EQ(h.machine().memory().read8(block_, uint16_t(y * 120 + x - 200)),
                          start_pixel(x, y));
            }
        }
}

TEST_F(TrailObjectTest, UpToTick600OnlyEveryFourthTickDraws) {
    h.call(trail, 1);
    for (uint16_t t : {1, 2, 3, 597, 598, 599}) {
        pc::Ticks before = h.machine().now();
        h.call(trail, t);
        EXPECT_EQ(h.machine().now(), before) << t;  // no retrace wait, no pixel
    }
    for (uint16_t t : {4, 600, 601, 602, 603}) {
        pc::Ticks before = h.machine().now();
        h.call(trail, t);
        EXPECT_GT(h.machine().now(), before) << t;
    }
}

TEST_F(TrailObjectTest, TheFirstFrameIsBlackOnColour128) {
    h.call(trail, 0);
    for (uint8_t c : trail.vertex_colours()) ASSERT_EQ(c, 0);
    for (int y = 20; y < 180; ++y)
        for (int x = 0; x < 160; ++x) ASSERT_EQ(screen(x, y), 128) << x << ", " << y;
}

struct DecayCase {
    uint8_t old_value, new_value;
};

class TrailDecayTest : public TrailObjectTest, public testing::WithParamInterface<DecayCase> {};

// The square's corner, which the object never reaches: the buffer adds 0 there.
TEST_P(TrailDecayTest, HalvesTheOldPixelInColours128Up) {
    h.call(trail, 0);
    h.machine().write8(0xA000, uint16_t(20 * 320 + 1), GetParam().old_value);
    h.call(trail, 4);
    EXPECT_EQ(screen(1, 20), GetParam().new_value);
}

INSTANTIATE_TEST_SUITE_P(Values, TrailDecayTest,
                         testing::Values(DecayCase{128, 128}, DecayCase{0xC8, 0xA4},
                                         DecayCase{0xFF, 0xBF}, DecayCase{0x81, 0x80},
                                         DecayCase{0x00, 0x80}),
                         support::CaseName{});

struct PhaseCase {
    std::vector<uint16_t> ticks;
    Phase phase;
};

class TrailPhaseTest : public TrailObjectTest, public testing::WithParamInterface<PhaseCase> {};

TEST_P(TrailPhaseTest, DependsOnTheTickNotOnTheFramesDrawn) {
    for (uint16_t t : GetParam().ticks) h.call(trail, t);
    EXPECT_EQ(trail.trail_phase(), GetParam().phase);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TrailPhaseTest,
    testing::Values(PhaseCase{{0, 600, 663}, Phase::trail},
                    PhaseCase{{0, 663, 664}, Phase::turning_to_hues},
                    PhaseCase{{0, 747}, Phase::turning_to_hues}, PhaseCase{{0, 748}, Phase::hues},
                    PhaseCase{{0, 520, 900}, Phase::hues},             // skipped straight past
                    PhaseCase{{0, 700, 300}, Phase::turning_to_hues},  // never goes back
                    PhaseCase{{1199}, Phase::hues}),
    support::NumberedCaseName{});

TEST_F(TrailObjectTest, ThePaletteWashesOutThenTurnsIntoTheHues) {
    auto grey = art::part2::trail_grey_ramp(), hue = art::part2::trail_hue_palette();
    h.call(trail, 0);
    h.call(trail, 600);
    expect_dac_from(grey, 0);  // unchanged at d = 0
    h.call(trail, 632);
    expect_dac_from(grey, 32);
    h.call(trail, 680);  // d = 80: still white
    expect_dac_from(hue, 63);
    h.call(trail, 700);  // d = 100
    expect_dac_from(hue, 47);
    h.call(trail, 747);
    expect_dac_from(hue, 0);
    h.call(trail, 900);
    expect_dac_from(hue, 0);
    // Colour 128 keeps the grey ramp's first entry.
    EXPECT_EQ(h.dac(128).r, grey[0]);
    EXPECT_EQ(h.dac(128).g, grey[1]);
}

TEST_F(TrailObjectTest, VertexColoursFadeInThenSwingThroughTheHues) {
    auto lights = art::part2::trail_light_table();
    auto swing = art::part2::colour_swing();
    for (uint16_t t : {0, 60, 124, 200, 664, 800, 1150}) {
        h.call(trail, t);
        for (uint16_t v = 0; v < TrailObjectEffect::kVertices; v += 13) {
            uint8_t level = lights[(t % 360) * 182 + v];
            uint8_t want = t < 127   ? uint8_t((level * (2 * t + 2)) >> 8)
                           : t < 664 ? level
                                     : uint8_t(level + uint8_t(int8_t(swing[t - 600]) + 160));
            ASSERT_EQ(trail.vertex_colours()[v], want) << t << " vertex " << v;
        }
    }
}

TEST_F(TrailObjectTest, OverTheWindowTheObjectStaysInItsSquare) {
    h.keep_frames(0);
    int min_x = 999, max_x = -999, min_y = 999, max_y = -999;
    for (uint16_t t = 0; t < 1200; t = uint16_t(t + (t < 600 ? 4 : 1))) {
        h.call(trail, t);
        for (uint16_t v = 0; v < TrailObjectEffect::kVertices; ++v) {
            min_x = std::min<int>(min_x, trail.screen_x()[v]);
            max_x = std::max<int>(max_x, trail.screen_x()[v]);
            min_y = std::min<int>(min_y, trail.screen_y()[v]);
            max_y = std::max<int>(max_y, trail.screen_y()[v]);
        }
    }
    EXPECT_GE(min_x, 28);
    EXPECT_LE(max_x, 133);
    EXPECT_GE(min_y, 27);
    EXPECT_LE(max_y, 131);
}

TEST_F(TrailObjectTest, TheLastFrameLeavesOneBufferRowAndOneFigureColumn) {
    h.call(trail, 0);
    h.call(trail, 1199);
    auto buffer = trail.trail_buffer();
    for (int x = 0; x < 160; ++x) ASSERT_EQ(screen(x, 199), buffer[x]) << x;
    for (int y = 0; y < 200; ++y) {
        for (int x = 200; x < 319; ++x) ASSERT_EQ(screen(x, y), 0) << x << ", " << y;
        ASSERT_EQ(screen(319, y), start_pixel(200, y)) << y;
    }
    for (int y = 189; y <= 198; ++y)
        for (int x = 160; x < 200; ++x) ASSERT_EQ(screen(x, y), 0) << x << ", " << y;
    EXPECT_EQ(screen(160, 199), start_pixel(160, 199));
}

TEST_F(TrailObjectTest, TheFigureSlidesOneColumnATick) {
    h.call(trail, 0);
    h.call(trail, 1090);  // s = 10
    for (int y = 0; y < 200; y += 11) {
        for (int x = 200; x < 210; ++x) ASSERT_EQ(screen(x, y), 0);
        for (int x = 210; x < 320; ++x) ASSERT_EQ(screen(x, y), start_pixel(x - 10, y));
    }
}

TEST_F(TrailObjectTest, AnOvertakenTickDrawsTheWindowsLastFrame) {
    support::PartHarness other;
    other.add_shared_block(runtime::SharedBlock::a);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            other.machine().write8(0xA000, uint16_t(y * 320 + x), start_pixel(x, y));
    TrailObjectEffect late(other.shared_blocks());
    other.call(late, 1500);
    h.call(trail, 1199);
    EXPECT_EQ(other.dac_palette(), h.dac_palette());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(other.chained_pixel(x, y), screen(x, y));
}

}  // namespace
}  // namespace parts::part2
