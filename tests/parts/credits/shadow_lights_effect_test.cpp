#include "parts/credits/shadow_lights_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/case_name.h"
#include "support/part_harness.h"

namespace parts::credits {
namespace {

struct OffsetCase {
    uint16_t t;
    int rows;  // positive: the picture moves up
};

class DisplayOffsetTest : public testing::TestWithParam<OffsetCase> {};

TEST_P(DisplayOffsetTest, BounceRestAndSwing) {
    EXPECT_EQ(int16_t(ShadowLightsEffect::display_offset(GetParam().t)), GetParam().rows * 80);
}

INSTANTIATE_TEST_SUITE_P(Ticks, DisplayOffsetTest,
                         testing::Values(OffsetCase{0, 0}, OffsetCase{46, 168}, OffsetCase{100, 0},
                                         OffsetCase{200, 0}, OffsetCase{299, 0}, OffsetCase{300, 0},
                                         OffsetCase{699, 0}, OffsetCase{700, 0},
                                         OffsetCase{772, 26}, OffsetCase{873, -68},
                                         OffsetCase{1199, 200},
                                         // Past the window: the swing's last entry.
                                         OffsetCase{1200, 200}, OffsetCase{65535, 200}),
                         support::CaseName{});

class ShadowLightsTest : public testing::Test {
  protected:
    std::array<uint8_t, 768> dac() const { return h.dac_palette(); }
    int display_pixels() const {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                n += h.planar_pixel(ShadowLightsEffect::kDisplayPage, x, y) != 0;
        return n;
    }

    support::PartHarness h;
    ShadowLightsEffect lights;
};

// The first call shows the cleared page with the all-black palette the module loads with; the
// next shows the first call's drawing in the colours built for it.
TEST_F(ShadowLightsTest, EachCallShowsWhatTheCallBeforeDrew) {
    h.clock().set_levels({0, 0, 0, 0});
    h.call(lights, 0);
    EXPECT_EQ(h.vga().crtc().start_address(), 0x8000);
    auto first = dac();
    EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(display_pixels(), 0);

    h.call(lights, 1);
    auto second = dac();
    EXPECT_EQ(second[0] + second[1] + second[2], 0) << "colour 0 is never written";
    // With every channel silent, faces, cubes and shadows all show the same dark grey.
    EXPECT_TRUE(std::all_of(second.begin() + 3, second.end(), [](uint8_t v) { return v == 3; }));
    EXPECT_GT(display_pixels(), 3000);
    EXPECT_EQ(lights.light_palette()[3 * 1 + 1], 3) << "this call's light, levels still 0";
}

TEST_F(ShadowLightsTest, LoudChannelsStayWithinTheDacRange) {
    h.clock().set_levels({64, 64, 64, 64});
    h.call(lights, 30);
    h.call(lights, 31);
    auto colours = dac();
    EXPECT_LE(*std::max_element(colours.begin(), colours.end()), 55);
    EXPECT_GE(*std::max_element(colours.begin(), colours.end()), 40);
}

TEST_F(ShadowLightsTest, StartAddressFollowsTheOffsetsFromTheDisplayPage) {
    struct Case {
        uint16_t t;
        uint16_t start;
    };
    h.call(lights, 0);
    for (Case c : {Case{46, 0x8000 + 13440}, Case{300, 0x8000}, Case{873, 0x8000 - 5440},
                   Case{1199, 0x8000 + 16000}}) {
        h.call(lights, c.t);
        EXPECT_EQ(h.vga().crtc().start_address(), c.start) << "tick " << c.t;
    }
}

// An overtaken window: set-up and one frame with a tick past the window, which shows the
// black rows past the display page.
TEST_F(ShadowLightsTest, OvertakenWindowRunsItsSetUpAndShowsBlack) {
    h.call(lights, 1400);
    EXPECT_TRUE(lights.set_up_done());
    EXPECT_EQ(h.vga().crtc().start_address(), 0x8000 + 16000);
    EXPECT_FALSE(h.vga().sequencer().chain4());
}

}  // namespace
}  // namespace parts::credits
