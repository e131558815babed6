#include "parts/part1/part1_program.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/part1.h"
#include "support/part_harness.h"
#include "support/timeline_checks.h"

namespace parts::part1 {
namespace {

TEST(Part1Program, NineWindowsFromTick250EndingWithTheWorkBufferCopy) {
    Part1Program part;
    const runtime::PartLayout& layout = part.layout();
    EXPECT_EQ(layout.start_tick, 250);
    support::expect_back_to_back_windows(layout.timeline_table,
                                         {800, 900, 1125, 1700, 2560, 3460, 3560, 4528, 4728});
    EXPECT_EQ(layout.end_action, runtime::EndAction::copy_work_buffer);
    ASSERT_EQ(layout.shared_blocks.size(), 2u);
    EXPECT_TRUE(layout.shared_blocks[0].image.empty());  // the work buffer, zero at load
    EXPECT_EQ(layout.shared_blocks[1].image.data(), art::part1::flip_picture().data());
    EXPECT_EQ(layout.shared_blocks[1].image.size(), 65536u);
}

TEST(Part1Program, OvertakenWindowsEachRunOnceAndThePartExitsCleanly) {
    support::PartHarness h;
    h.clock().hold(250 + 4728);  // every window already past: one call each, then the end
    h.limit_run(20);
    EXPECT_EQ(h.run_part<Part1Program>(Part1Program::kDosName), std::optional<uint8_t>(0));
}

}  // namespace
}  // namespace parts::part1
