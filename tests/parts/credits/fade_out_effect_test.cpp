#include "parts/credits/fade_out_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/credits.h"
#include "art/part4.h"
#include "support/case_name.h"
#include "support/part_harness.h"
#include "toolkit/palette.h"

namespace parts::credits {
namespace {

struct FadeCase {
    uint16_t t;
    uint8_t f;
};

class FadeOutTest : public testing::TestWithParam<FadeCase> {};

// Only the DAC changes: all 256 colours from the stored palette times 255 - 2t, and black from
// the window's end on, also for a tick past the window.
TEST_P(FadeOutTest, WritesTheHandOverPaletteScaledAndTouchesNoPixel) {
    support::PartHarness h;
    for (uint16_t i = 0; i < 64000; i += 37) h.machine().write8(0xA000, i, uint8_t(i));
    FadeOutEffect fade;
    h.call(fade, GetParam().t);
    auto dac = h.dac_palette();
    std::span<const uint8_t> stored = art::credits::handover_palette();
    for (size_t i = 0; i < dac.size(); ++i)
        ASSERT_EQ(dac[i], toolkit::fade_value(stored[i], GetParam().f)) << "byte " << i;
    for (uint16_t i = 0; i < 64000; i += 37) ASSERT_EQ(h.machine().read8(0xA000, i), uint8_t(i));
}

INSTANTIATE_TEST_SUITE_P(Ticks, FadeOutTest,
                         testing::Values(FadeCase{0, 255}, FadeCase{63, 129}, FadeCase{125, 5},
                                         FadeCase{126, 3}, FadeCase{127, 1}, FadeCase{128, 0},
                                         FadeCase{5000, 0}),
                         support::CaseName{});

// The credits begin on part four's last screen: the stored palette is the one part four
// leaves in the DAC, byte for byte.
TEST(FadeOutHandOver, TheStoredPaletteIsPartFoursLastOne) {
    std::span<const uint8_t> stored = art::credits::handover_palette();
    std::span<const uint8_t> left = art::part4::end_palette();
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.end()),
              std::vector<uint8_t>(left.begin(), left.end()));
}

// The closing greys and red of the stored palette, one step dimmer at t = 0.
TEST(FadeOutHandOver, FirstStepDimsTheClosingColours) {
    support::PartHarness h;
    FadeOutEffect fade;
    h.call(fade, 0);
    auto dac = h.dac_palette();
    const uint8_t expected[] = {19, 19, 19, 39, 39, 39, 62, 62, 62, 62, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(dac.begin() + 252 * 3, dac.end()),
              std::vector<uint8_t>(std::begin(expected), std::end(expected)));
}

}  // namespace
}  // namespace parts::credits
