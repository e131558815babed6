#include <gtest/gtest.h>

#include "hosts/gus/clock_isr.h"
#include "hosts/gus/frequency_table.h"
#include "hosts/gus/period_table.h"
#include "hosts/gus/tempo.h"
#include "hosts/gus/vibrato_table.h"
#include "hosts/gus/volume_table.h"

namespace hosts::gus {
namespace {

TEST(PeriodTable, NegativeEighthRowIsTheNormalRowOneNoteDown) {
    EXPECT_EQ(period_table[8][0], 907);
    for (int n = 1; n < kNotes; ++n) EXPECT_EQ(period_table[8][n], period_table[0][n - 1]);
    EXPECT_EQ(period_table[15][12], 431);  // C-2 at finetune -1
    for (const auto& row : period_table)
        for (int n = 1; n < kNotes; ++n) EXPECT_LT(row[n], row[n - 1]);
}

struct NoteCase {
    uint16_t first, last;
    int note;
};

TEST(PeriodToNote, PeriodsBetweenNotesGoToTheLowerNote) {
    for (NoteCase c : {NoteCase{809, 856, 0}, NoteCase{763, 808, 1}, NoteCase{114, 120, 34},
                       NoteCase{0, 113, 35}, NoteCase{857, 4095, 0}})
        for (uint32_t p = c.first; p <= c.last; ++p)
            EXPECT_EQ(note_for_period(uint16_t(p)), c.note) << "period " << p;
}

TEST(VibratoTable, IsAHalfSineRounded) {
    const uint8_t rising[] = {0,   25,  50,  74,  98,  120, 142, 162, 180,
                              197, 212, 225, 236, 244, 250, 254, 255};
    for (int n = 0; n <= 16; ++n) EXPECT_EQ(vibrato_table[n], rising[n]) << n;
    for (int n = 17; n < 32; ++n) EXPECT_EQ(vibrato_table[n], vibrato_table[32 - n]) << n;
}

TEST(FrequencyTable, RoundsTheCardsStepForEachPeriod) {
    struct Case {
        uint16_t period, value;
    };
    for (Case c : {Case{108, 1094}, Case{428, 276}, Case{856, 138}, Case{907, 130}, Case{107, 0},
                   Case{0, 0}, Case{908, 130}})
        EXPECT_EQ(frequency_for_period(c.period), c.value) << c.period;
}

TEST(VolumeTable, ScalesByTheMasterVolume) {
    EXPECT_EQ(volume_word(63, 64), 0xDF80);
    EXPECT_EQ(volume_word(0, 64), 0x4E20);
    for (uint16_t v = 0; v < 64; ++v) EXPECT_EQ(volume_word(v, 0), 0x4E20);
    EXPECT_EQ(scaled_volume(63, 48), 47);  // 47.25
    EXPECT_EQ(scaled_volume(1, 32), 1);    // a half goes up
    EXPECT_EQ(scaled_volume(63, 32), 32);  // 31.5
}

TEST(Tempo, IncrementIsTheTickRateAsA32BitFractionOfAMillisecond) {
    EXPECT_EQ(tempo_increment_for(50), (3276u << 16) | 52428u);
    EXPECT_EQ(tempo_increment_for(12), 51539607u);
    EXPECT_EQ(tick_rate_for_tempo(32), 12);
    EXPECT_EQ(tick_rate_for_tempo(125), 50);
    EXPECT_EQ(tick_rate_for_tempo(255), 102);
}

TEST(MusicClock, TickIsSevenHundredthsOfTheMillisecondCount) {
    EXPECT_EQ(music_clock_tick(14), 0);
    EXPECT_EQ(music_clock_tick(15), 1);
    EXPECT_EQ(music_clock_tick(100), 7);
    EXPECT_EQ(music_clock_tick(936228), 65535);
}

TEST(MusicClock, ReportsTheFirstFourLevelsAndKeepsOtherRegisters) {
    PlayerState state;
    state.module.channel_count = 6;
    state.ms_counter = 1000;
    for (int n = 0; n < 6; ++n) state.channels[n].channel_level = uint16_t(10 + n);
    pc::Regs regs;
    regs.dx = 0x1234;
    regs.si = 0x5678;
    regs.flags = 0x0203;
    gushost_clock_isr(state, regs);
    EXPECT_EQ(regs.ax, 70);
    EXPECT_EQ(regs.bx, 0x0B0A);
    EXPECT_EQ(regs.cx, 0x0D0C);
    EXPECT_EQ(regs.dx, 0x1234);
    EXPECT_EQ(regs.si, 0x5678);
    EXPECT_EQ(regs.flags, 0x0203);
}

}  // namespace
}  // namespace hosts::gus
