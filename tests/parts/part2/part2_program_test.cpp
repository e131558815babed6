#include "parts/part2/part2_program.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/part2.h"
#include "art/part2_art.h"
#include "support/part_harness.h"
#include "support/unpacked_art.h"

namespace parts::part2 {
namespace {

constexpr uint16_t kStart = Part2Program::kStartTick;
constexpr uint16_t kEnd = kStart + 2605;

// What part three takes over: the 400-line unchained mode with write mode 1 and all planes
// enabled, display start 0, the unfolding picture at columns 68..247, black elsewhere, and
// the picture's palette at full brightness in the DAC.
void expect_hand_over(support::PartHarness& h) {
    const std::vector<uint8_t> upper = support::unpacked(art::part2::unfold_picture_block1());
    const std::vector<uint8_t> lower = support::unpacked(art::part2::unfold_picture_block2());
    const pc::vga::Vga& vga = h.vga();
    EXPECT_EQ(vga.crtc().reg(0x09), 0x40);
    EXPECT_EQ(vga.crtc().reg(0x0C), 0);
    EXPECT_EQ(vga.crtc().reg(0x0D), 0);
    EXPECT_EQ(vga.graphics().write_mode(), 1);
    EXPECT_EQ(vga.sequencer().map_mask(), 0x0F);
    EXPECT_EQ(vga.sequencer().reg(0x04) & 0x08, 0);  // chain 4 off
    auto dac = h.dac_palette();
    EXPECT_TRUE(std::equal(dac.begin(), dac.end(), upper.begin()));
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t want = 0;
            if (x >= 68 && x < 248) {
                size_t i = size_t(y % 200) * 180 + size_t(x - 68);
                want = y < 200 ? upper[768 + i] : lower[i];
            }
            ASSERT_EQ(h.planar_pixel(0, x, y), want) << x << ", " << y;
        }
    EXPECT_EQ(h.screen().height, 400);
}

TEST(Part2ProgramTest, PlaysItsWindowsInStepAndHandsOverTheUnfoldedPicture) {
    support::PartHarness h;
    h.keep_frames(1);
    h.clock().run_at_rate(kStart - 10);
    h.limit_run(60);
    EXPECT_EQ(h.run_part<Part2Program>(Part2Program::kDosName), 0);
    EXPECT_GE(h.clock().last_tick(), kEnd);
    EXPECT_LT(h.clock().last_tick(), kEnd + 3);
    expect_hand_over(h);
}

TEST(Part2ProgramTest, ALateStartRunsEverySetUpAndStillHandsOver) {
    support::PartHarness h;
    h.keep_frames(0);
    h.clock().hold(kEnd + 10);
    h.limit_run(10);
    EXPECT_EQ(h.run_part<Part2Program>(Part2Program::kDosName), 0);
    // One call per module, then the end action: five clock reads in all.
    EXPECT_EQ(h.clock().calls(), 5u);
    expect_hand_over(h);
}

TEST(Part2ProgramTest, ItsOneSharedBlockHoldsTheFigurePictureAtLoad) {
    support::PartHarness h;
    Part2Program part;
    EXPECT_EQ(part.min_paragraphs(), 0x10 + 0x1000);
    part.load(h.machine(), 0x2000);
    uint16_t block = part.shared_block_segment(0x2000, 0);
    auto figure = art::part2::figure_picture();
    ASSERT_EQ(figure.size(), 0x10000u);
    for (uint32_t off = 0; off < 0x10000; ++off)
        ASSERT_EQ(h.machine().memory().read8(block, uint16_t(off)), figure[off]) << off;
}

}  // namespace
}  // namespace parts::part2
