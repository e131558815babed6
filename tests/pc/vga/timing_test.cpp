#include <gtest/gtest.h>

#include "vga_fixture.h"

namespace pc::vga {
namespace {

constexpr Ticks kLine = 800 * kTicksPerDot;
constexpr Ticks kFrame = 449 * kLine;

// Scans the status bits with fine steps and finds the edges of bit 3.
TEST_F(VgaTest, RetracePulseLastsTwoLinesOnceAFrame) {
    for (uint8_t mode : {0x13, 0x0D}) {
        set_mode(mode);
        EXPECT_EQ(vga.timing().frame_ticks, kFrame);
        wait_not_retrace();
        wait_retrace();
        Ticks rise = m.now();
        wait_not_retrace();
        Ticks fall = m.now();
        wait_retrace();
        Ticks next_rise = m.now();
        // Polls land at most one port access after the edge.
        EXPECT_NEAR(double(fall - rise), double(2 * kLine), double(kPortAccessCost));
        EXPECT_NEAR(double(next_rise - rise), double(kFrame), double(kPortAccessCost));
    }
}

TEST_F(VgaTest, FramesEmittedAtSeventyHertz) {
    std::vector<Frame> frames;
    m.set_frame_sink([&](const Frame& f) { frames.push_back(f); });
    m.idle_until(m.now() + kTicksPerSecond);
    ASSERT_EQ(frames.size(), 70u);
    EXPECT_EQ(frames[1].time - frames[0].time, kFrame);
    EXPECT_EQ(frames[5].number, 5u);
    EXPECT_NEAR(double(kTicksPerSecond) / double(kFrame), 70.086, 0.001);
}

}  // namespace
}  // namespace pc::vga
