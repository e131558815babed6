#include "parts/part4/part4_program.h"

#include <gtest/gtest.h>

#include "part4_fixture.h"

namespace {

using parts::part4::Part4Program;
using runtime::EntryKind;

TEST(Part4Program, TimelineSlotsAndEntryKinds) {
    Part4Program part;
    runtime::Timeline t = part.timeline();
    EXPECT_EQ(t.start_tick, 13010);
    EXPECT_EQ(t.end_action, runtime::EndAction::final_frame_call);
    struct {
        uint16_t start, end;
        EntryKind kind;
    } windows[] = {{0, 70, EntryKind::direct_entry},        {70, 2134, EntryKind::run_once_entry},
                   {2134, 2734, EntryKind::run_once_entry}, {2734, 3234, EntryKind::run_once_entry},
                   {3234, 3920, EntryKind::direct_entry},   {3920, 4764, EntryKind::direct_entry},
                   {4764, 5014, EntryKind::run_once_entry}};
    ASSERT_EQ(t.timeline_table.size(), 8u);
    for (size_t i = 0; i < 7; ++i) {
        const runtime::TimelineEntry& e = t.timeline_table[i];
        EXPECT_EQ(e.start, windows[i].start) << i;
        EXPECT_EQ(e.end, windows[i].end) << i;
        EXPECT_EQ(e.slot, 4 * (i + 1)) << i;
        EXPECT_EQ(t.module_entry_table[e.slot / 4]->entry_kind(), windows[i].kind) << i;
    }
    EXPECT_EQ(t.timeline_table[7].slot, 0);
    ASSERT_EQ(part.layout().shared_blocks.size(), 2u);
    EXPECT_EQ(part.layout().shared_blocks[0].image.size(), art::part4::kWindowPictureSize);
    EXPECT_EQ(part.layout().shared_blocks[1].image.size(), 64000u);
}

// What the credits take over: mode 13h, end_picture at x 67..252 of every row, black beside
// it, DAC colours 0..31 its palette and 32..255 seven darker copies.
void expect_hand_over(support::PartHarness& h) {
    EXPECT_TRUE(h.vga().sequencer().chain4()) << "mode 13h";
    auto picture = support::unpacked(art::part4::end_picture(), art::part4::kEndPictureSize);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t want =
                x >= 67 && x <= 252 ? picture[768 + size_t(y) * 186 + size_t(x - 67)] : 0;
            ASSERT_EQ(h.chained_pixel(x, y), want) << x << ", " << y;
        }
    auto palette = art::part4::end_palette();
    ASSERT_TRUE(std::equal(palette.begin(), palette.end(), picture.begin()));
    auto dac = h.dac_palette();
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 96; ++i)
            ASSERT_EQ(dac[size_t(96 * k + i)], uint8_t(palette[size_t(i)] * (256 - 32 * k) >> 8))
                << "colour " << 32 * k + i / 3;
}

TEST(Part4Program, PlaysItsWindowsAtTheShowsPaceAndLeavesTheLastScreen) {
    support::PartHarness h;
    h.keep_frames(0);
    h.clock().run_at_rate(12990);
    EXPECT_EQ(h.run_part<Part4Program>("PART4.EXE"), 0);
    EXPECT_GE(h.clock().last_tick(), 18024);
    expect_hand_over(h);
}

// Every overtaken module runs its set-up and one frame, one a pass, then the end action.
TEST(Part4Program, ClockPastTheWholeTimelineStillLeavesTheLastScreen) {
    support::PartHarness h;
    h.clock().play({13010, 18024});
    EXPECT_EQ(h.run_part<Part4Program>("PART4.EXE"), 0);
    EXPECT_EQ(h.clock().calls(), 8u) << "seven modules and the end marker";
    expect_hand_over(h);
}

// The clock reaching 15144 exactly calls the hexagon tunnel with local tick 0: its set-up
// enters the unchained mode and its first frame draws band row 0 on row 50 of page 0000h.
TEST(Part4Program, HexagonTunnelStartsAtClock15144) {
    support::PartHarness h;
    bool unchained = false, first_row_only = false;
    auto band = support::unpacked(art::part4::band_picture(), art::part4::kBandPictureSize);
    h.clock().set_script([&](const support::ClockCall& call) -> uint16_t {
        if (call.index == 0) return 13010;
        if (call.index < 3) return 15144;
        if (call.index == 3) {
            unchained = !h.vga().sequencer().chain4();
            first_row_only = true;
            for (int x = 0; x < 320; ++x) {
                first_row_only &= h.planar_pixel(0, x, 50) == band[768 + size_t(x)] + 200;
                first_row_only &= h.planar_pixel(0, x, 52) == 0;
            }
        }
        return 18024;
    });
    EXPECT_EQ(h.run_part<Part4Program>("PART4.EXE"), 0);
    EXPECT_TRUE(unchained);
    EXPECT_TRUE(first_row_only);
}

}  // namespace
