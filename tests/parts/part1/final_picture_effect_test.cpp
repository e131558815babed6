#include "parts/part1/final_picture_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/part1.h"
#include "parts/part1/part1_program.h"
#include "support/case_name.h"
#include "support/part_harness.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"

namespace parts::part1 {
namespace {

std::vector<uint8_t> finale_pixels() {
    std::vector<uint8_t> pixels(0x10000, 0);
    uint16_t end = toolkit::rle_unpack(toolkit::RleStream::of(art::part1::finale_picture()),
                                       toolkit::Segment::of_buffer(pixels), 0);
    EXPECT_EQ(end, 64000) << "the stream unpacks to exactly one screen";
    pixels.resize(64000);
    return pixels;
}

std::vector<uint8_t> palette_bytes(std::span<const uint8_t> palette) {
    return {palette.begin(), palette.end()};
}

class FinalPictureTest : public testing::Test {
  protected:
    FinalPictureTest() { work_ = h.add_shared_block(runtime::SharedBlock::a); }

    // After the set-up: every row of the work buffer filled with its own row number, so that
    // each screen row says which buffer row it shows.
    void number_the_rows() {
        for (uint16_t i = 0; i < 64000; ++i)
            h.machine().memory().write8(work_, i, uint8_t(i / 320));
    }
    int shown_row(int y) const { return h.chained_pixel(y % 320, y); }

    support::PartHarness h;
    FinalPictureEffect final_picture{h.shared_blocks()};
    uint16_t work_ = 0;
};

TEST_F(FinalPictureTest, SetUpUnpacksThePictureAndLoadsItsPalette) {
    h.call(final_picture, 0);
    std::vector<uint8_t> work(64000);
    for (uint16_t i = 0; i < 64000; ++i) work[i] = h.machine().memory().read8(work_, i);
    EXPECT_EQ(work, finale_pixels());
    auto dac = h.dac_palette();
    EXPECT_EQ(std::vector<uint8_t>(dac.begin(), dac.end()),
              palette_bytes(art::part1::finale_palette()));
}

struct StretchCase {
    uint16_t t;
    std::vector<std::pair<int, int>> rows;  // screen row, the buffer row it shows
};

class FinalPictureStretchTest : public FinalPictureTest,
                                public testing::WithParamInterface<StretchCase> {};

// Screen row y shows buffer row floor(y * (t + 1) / 200), the step at most 1.
TEST_P(FinalPictureStretchTest, RowsStretchedFromTheTop) {
    h.call(final_picture, 0);
    number_the_rows();
    h.call(final_picture, GetParam().t);
    for (auto [y, row] : GetParam().rows) EXPECT_EQ(shown_row(y), row) << "screen row " << y;
}

INSTANTIATE_TEST_SUITE_P(Ticks, FinalPictureStretchTest,
                         testing::Values(StretchCase{0, {{0, 0}, {100, 0}, {199, 0}}},
                                         StretchCase{
                                             99, {{0, 0}, {1, 0}, {2, 1}, {101, 50}, {199, 99}}},
                                         StretchCase{198, {{0, 0}, {100, 99}, {199, 198}}},
                                         StretchCase{199, {{0, 0}, {1, 1}, {150, 150}, {199, 199}}},
                                         StretchCase{200, {{1, 1}, {199, 199}}},
                                         StretchCase{65535, {{1, 1}, {199, 199}}}),
                         support::CaseName{});

// Part one ends as part two begins: mode 13h, the whole finale picture on the screen and its
// palette in all 256 colours. A clock that has run past every window still calls each module
// once before the end action.
TEST(PartOneHandOver, TheEndActionLeavesTheFinalePicture) {
    support::PartHarness h;
    h.keep_frames(0);
    h.clock().hold(4978);
    ASSERT_EQ(h.run_part<Part1Program>(Part1Program::kDosName), std::optional<uint8_t>(0));
    EXPECT_EQ(h.machine().memory().read8(0x40, 0x49), 0x13);
    EXPECT_TRUE(h.vga().sequencer().chain4());
    EXPECT_EQ(h.chained_screen(), finale_pixels());
    auto dac = h.dac_palette();
    EXPECT_EQ(std::vector<uint8_t>(dac.begin(), dac.end()),
              palette_bytes(art::part1::finale_palette()));
}

// The last window played through: the reveal, then the end action at music tick 4978.
TEST(PartOneHandOver, TheRevealEndsOnTheWholePicture) {
    support::PartHarness h;
    h.keep_frames(1);
    h.clock().run_at_rate(4778);
    ASSERT_EQ(h.run_part<Part1Program>(Part1Program::kDosName), std::optional<uint8_t>(0));
    EXPECT_EQ(h.chained_screen(), finale_pixels());
    EXPECT_GE(h.clock().last_tick(), 4978);
}

}  // namespace
}  // namespace parts::part1
