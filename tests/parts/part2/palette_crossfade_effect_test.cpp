#include "parts/part2/palette_crossfade_effect.h"

#include <gtest/gtest.h>

#include "art/part2.h"
#include "art/part2_art.h"
#include "support/case_name.h"
#include "support/part_harness.h"

namespace parts::part2 {
namespace {

TEST(CrossfadeBlendTest, NeverLeavesSixBitsForSixBitInputs) {
    for (int a = 0; a < 64; ++a)
        for (int b = 0; b < 64; ++b)
            for (int w = 0; w < 256; ++w)
                ASSERT_LE(PaletteCrossfadeEffect::blend(uint8_t(a), uint8_t(b), uint8_t(w)), 63)
                    << a << " " << b << " " << w;
}

struct BlendCase {
    uint8_t from, to, w, value;
};

class CrossfadeBlendCaseTest : public testing::TestWithParam<BlendCase> {};

TEST_P(CrossfadeBlendCaseTest, TakesTheHighByteOfEachProduct) {
    const BlendCase& c = GetParam();
    EXPECT_EQ(PaletteCrossfadeEffect::blend(c.from, c.to, c.w), c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, CrossfadeBlendCaseTest,
                         testing::Values(BlendCase{63, 0, 0, 62},     // 63 * 255 / 256
                                         BlendCase{0, 63, 0, 0},      // all A at t = 0
                                         BlendCase{56, 63, 254, 62},  // 0 + 62 (63 * 254)
                                         BlendCase{60, 40, 128, 49},  // 29 + 20
                                         BlendCase{1, 1, 128, 0},     // both halves drop
                                         BlendCase{63, 63, 255, 62}),
                         support::CaseName{});

class PaletteCrossfadeTest : public testing::Test {
  protected:
    std::array<uint8_t, 768> expected_dac(uint8_t w) const {
        std::array<uint8_t, 768> out{};
        auto a = art::part2::high_nibble_palette(), b = art::part2::low_nibble_palette();
        for (size_t j = 0; j < out.size(); ++j)
            out[j] = PaletteCrossfadeEffect::blend(a[j], b[j], w);
        return out;
    }
    support::PartHarness h;
    PaletteCrossfadeEffect crossfade;
};

TEST_F(PaletteCrossfadeTest, EachCallWritesTheBlendOfTheTicksLowByte) {
    for (uint16_t t : {0, 1, 127, 254}) {
        h.call(crossfade, t);
        EXPECT_EQ(h.dac_palette(), expected_dac(uint8_t(t))) << t;
    }
}

TEST_F(PaletteCrossfadeTest, AnOvertakenTickUsesItsLowByte) {
    h.call(crossfade, 254);
    h.call(crossfade, 256);
    EXPECT_EQ(h.dac_palette(), expected_dac(0));
    h.call(crossfade, 2615);  // a late start: 2615 AND 255 = 55
    EXPECT_EQ(h.dac_palette(), expected_dac(55));
}

TEST_F(PaletteCrossfadeTest, WritesOnlyTheDacAndTouchesNoPixel) {
    for (uint16_t off = 0; off < 64000; off = uint16_t(off + 97))
        h.machine().write8(0xA000, off, uint8_t(off));
    h.record_ports();
    h.call(crossfade, 100);
    auto writes = h.take_port_writes();
    ASSERT_EQ(writes.size(), 769u);  // the index, then 768 values
    EXPECT_EQ(writes.front().port_or_vector, 0x3C8);
    EXPECT_EQ(writes.front().value, 0);
    for (uint16_t off = 0; off < 64000; off = uint16_t(off + 97))
        ASSERT_EQ(h.chained_pixel(off % 320, off / 320), uint8_t(off));
}

TEST_F(PaletteCrossfadeTest, TheLowNibblePaletteShowsTheFigureColours) {
    auto figure = art::part2::figure_picture(), b = art::part2::low_nibble_palette();
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(b[i * 3 + c], figure[(i & 15) * 3 + c]) << i;
}

}  // namespace
}  // namespace parts::part2
