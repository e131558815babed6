#include "parts/credits/credits_program.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/credits.h"
#include "support/part_harness.h"
#include "support/timeline_checks.h"
#include "support/unpacked_art.h"
#include "toolkit/palette.h"

namespace parts::credits {
namespace {

std::vector<uint8_t> credits_picture() {
    return support::unpacked(art::credits::credits_picture(), 64000);
}

TEST(CreditsProgram, FourWindowsFromTick400AndNoEndAction) {
    CreditsProgram part;
    const runtime::PartLayout& layout = part.layout();
    EXPECT_EQ(layout.start_tick, 400);
    support::expect_back_to_back_windows(layout.timeline_table, {127, 3115, 4315, 5550});
    EXPECT_EQ(layout.end_action, runtime::EndAction::none);
    ASSERT_EQ(layout.shared_blocks.size(), 2u);
    EXPECT_TRUE(layout.shared_blocks[0].image.empty());
    EXPECT_TRUE(layout.shared_blocks[1].image.empty());
    EXPECT_EQ(part.timeline().module_entry_table[1]->entry_kind(),
              runtime::EntryKind::direct_entry);
    EXPECT_EQ(part.timeline().module_entry_table[2]->entry_kind(),
              runtime::EntryKind::init_only_entry);
    EXPECT_EQ(part.timeline().module_entry_table[3]->entry_kind(),
              runtime::EntryKind::run_once_entry);
    EXPECT_EQ(part.timeline().module_entry_table[4]->entry_kind(),
              runtime::EntryKind::init_only_entry_short);
}

// A clock past every window: each module is called once, set-ups included, then the part
// exits. The credits' set-up ran, but its frame never did: the screen is the shadow lights'.
TEST(CreditsProgram, OvertakenWindowsEachRunOnceAndThePartExits) {
    support::PartHarness h;
    h.keep_frames(0);
    h.clock().hold(5950);
    h.limit_run(20);
    EXPECT_EQ(h.run_part<CreditsProgram>(CreditsProgram::kDosName), std::optional<uint8_t>(0));
    EXPECT_GE(h.clock().calls(), 5u);
    EXPECT_TRUE(h.vga().sequencer().chain4()) << "the credits' set-up set mode 13h";
    std::vector<uint8_t> black(64000, 0);
    EXPECT_EQ(h.chained_screen(), black);
}

// The last screen of the whole show: mode 13h, the credits picture without text and the DAC at
// the credits palette times 3 >> 8, once the last window has run to its end.
TEST(CreditsProgram, TheShowEndsOnThePictureFadedNearlyToBlack) {
    support::PartHarness h;
    h.keep_frames(1);
    h.clock().run_at_rate(400 + 4315 + 1100);
    ASSERT_EQ(h.run_part<CreditsProgram>(CreditsProgram::kDosName), std::optional<uint8_t>(0));
    EXPECT_GE(h.clock().last_tick(), 5950);
    EXPECT_EQ(h.machine().memory().read8(0x40, 0x49), 0x13);
    EXPECT_EQ(h.chained_screen(), credits_picture());
    auto dac = h.dac_palette();
    std::span<const uint8_t> palette = art::credits::credits_palette();
    for (size_t i = 0; i < dac.size(); ++i)
        ASSERT_EQ(dac[i], toolkit::fade_value(palette[i], 3)) << "byte " << i;
}

}  // namespace
}  // namespace parts::credits
