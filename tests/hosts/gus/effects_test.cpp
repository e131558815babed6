#include <gtest/gtest.h>

#include "hosts/gus/frequency_table.h"
#include "hosts/gus/period_table.h"
#include "hosts/gus/row_step.h"
#include "hosts/gus/tick_effects.h"
#include "support/case_name.h"

namespace hosts::gus {
namespace {

// One channel fed with cells and ticks, as process_row and the player tick feed it.
class EffectsTest : public ::testing::Test {
  protected:
    EffectsTest() {
        // 1: 2000 bytes, full volume, no loop. 2: 1000 bytes, finetune -1, loop 100..600.
        // 3: empty. 4: finetune byte 1Fh.
        set_sample(1, 0, 2000, 64, 0, 0, 0);
        set_sample(2, 2001, 1000, 30, 15, 100, 500);
        set_sample(3, 3002, 0, 20, 0, 0, 0);
        set_sample(4, 3002, 100, 20, 0x1F, 0, 0);
    }
    void set_sample(int i, uint32_t start, uint16_t length, uint16_t volume, uint16_t finetune,
                    uint16_t loop_start, uint16_t loop_length) {
        samples.dram_start[i - 1] = start;
        samples.length[i - 1] = length;
        samples.volume[i - 1] = volume;
        samples.finetune[i - 1] = finetune;
        samples.loop_start[i - 1] = loop_start;
        samples.loop_length[i - 1] = loop_length;
    }
    void row(uint8_t instrument, uint16_t period, uint8_t effect, uint8_t param) {
        Cell cell{{uint8_t((instrument & 0xF0) | (period >> 8)), uint8_t(period),
                   uint8_t(((instrument & 0x0F) << 4) | effect), param}};
        RowContext context{samples, position, tempo};
        process_channel_row(ch, cell, context);
    }
    void tick() { process_tick_effects({&ch, 1}); }
    // What phase 5 leaves after every tick.
    void settle() {
        ch.trigger = kTriggerNone;
        ch.sample_offset = 0;
    }
    void note(uint8_t instrument, uint16_t period) {
        row(instrument, period, 0, 0);
        settle();
    }

    SampleInfo samples;
    SongPosition position;
    Tempo tempo;
    ChannelState ch;
};

TEST_F(EffectsTest, InstrumentWithoutNoteTakesItsSampleAndVolume) {
    row(1, 0, 0, 0);
    EXPECT_EQ(ch.trigger, kTriggerSwitch);
    EXPECT_EQ(ch.volume, 63);  // 64 counts as 63
    EXPECT_EQ(ch.sample_end, 2000);
    EXPECT_EQ(ch.voice_mode, 0);
    settle();
    row(2, 0, 0, 0);
    EXPECT_EQ(ch.prev_instrument, 1);
    EXPECT_EQ(ch.instrument, 2);
    EXPECT_EQ(ch.volume, 30);
    EXPECT_EQ(ch.sample_address, 2001u);
    EXPECT_EQ(ch.voice_mode, 8);
    EXPECT_EQ(ch.sample_end, 600);  // the loop's end
    EXPECT_EQ(ch.finetune, 15);
}

TEST_F(EffectsTest, InstrumentNumbersPast31AndFinetunesPast15StayInTheTables) {
    note(1, 0);
    row(0x20, 0, 0, 0);
    EXPECT_EQ(ch.instrument, 1);
    EXPECT_EQ(ch.trigger, kTriggerNone);
    row(4, 0, 0, 0);
    EXPECT_EQ(ch.finetune, 15);
}

TEST_F(EffectsTest, NoteRestartsAtTheTablePeriodOfTheFinetune) {
    row(2, 430, 0, 0);  // between B-1 and C-2: the lower note, B-1 at finetune -1
    EXPECT_EQ(ch.trigger, kTriggerRestart);
    EXPECT_EQ(ch.period, 457);
    EXPECT_EQ(ch.porta_target, 457);
    EXPECT_EQ(ch.frequency, frequency_for_period(457));
}

TEST_F(EffectsTest, TonePortamentoGlidesToTheNoteWithoutRestarting) {
    note(1, 428);
    ch.channel_level = 5;
    row(0, 404, 3, 10);
    EXPECT_EQ(ch.trigger, kTriggerNone);
    EXPECT_EQ(ch.period, 428);
    EXPECT_EQ(ch.porta_target, 404);
    EXPECT_EQ(ch.channel_level, 63);
    std::vector<uint16_t> periods;
    for (int t = 0; t < 4; ++t) {
        tick();
        periods.push_back(ch.period);
    }
    EXPECT_EQ(periods, (std::vector<uint16_t>{418, 408, 404, 404}));
    EXPECT_EQ(ch.frequency, frequency_for_period(404));
    row(0, 0, 3, 0);  // 300 keeps the speed
    EXPECT_EQ(ch.effect_param, 10);
}

TEST_F(EffectsTest, TonePortamentoWithAnInstrumentSwitchesUnderTheSlide) {
    note(1, 428);
    row(2, 214, 5, 0);
    EXPECT_EQ(ch.trigger, kTriggerSwitch);
    EXPECT_EQ(ch.porta_target, 216);  // finetune -1
}

TEST_F(EffectsTest, PortamentoWithoutASpeedMovesNothing) {
    note(1, 428);
    row(0, 214, 3, 0);
    tick();
    EXPECT_EQ(ch.period, 428);
}

TEST_F(EffectsTest, PortamentoFasterThanTheDistanceStopsOnTheTarget) {
    note(1, 113);
    row(0, 856, 3, 0xFF);
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_EQ(ch.period, 856);
    row(0, 113, 3, 0xFF);
    for (int t = 0; t < 4; ++t) tick();
    EXPECT_EQ(ch.period, 113);
}

TEST_F(EffectsTest, VibratoMovesFirstThenBendsAndRemembersEachHalf) {
    note(1, 428);
    row(0, 0, 4, 0x48);
    tick();  // position 16: wave 98, delta 98 x 8 >> 7 = 6
    EXPECT_EQ(ch.frequency, frequency_for_period(422));
    EXPECT_EQ(ch.period, 428);
    row(0, 0, 4, 0x03);
    EXPECT_EQ(ch.effect_param, 0x43);
    row(0, 0, 4, 0x20);
    EXPECT_EQ(ch.effect_param, 0x23);
    uint16_t before = ch.frequency;
    row(0, 0, 0, 0);  // no effect: the bend stays
    EXPECT_EQ(ch.frequency, before);
    row(0, 0, 6, 0x20);  // the remembered vibrato under a volume slide
    tick();
    EXPECT_EQ(ch.volume, 63);
    EXPECT_EQ(ch.vibrato_pos, 16 + 8);
    row(0, 0, 0xC, 0x20);  // an effect of 7 or more sounds the period again
    EXPECT_EQ(ch.frequency, frequency_for_period(428));
}

TEST_F(EffectsTest, VibratoBelowTheWaveWrapsToTheTopOfTheRow) {
    note(1, 428);
    row(0, 0, 0xE, 0xC1);
    tick();  // cut: period 0
    row(0, 0, 4, 0x8F);
    tick();
    EXPECT_EQ(ch.frequency, frequency_for_period(856));
}

struct VolumeCase {
    uint16_t start;
    uint8_t effect, param;
    std::vector<uint16_t> after_ticks;
};

class VolumeSlideTest : public EffectsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeSlideTest, SlidesWithinTheRange) {
    const VolumeCase& c = GetParam();
    note(1, 428);
    ch.volume = c.start;
    row(0, 0, c.effect, c.param);
    std::vector<uint16_t> volumes;
    for (size_t t = 0; t < c.after_ticks.size(); ++t) {
        tick();
        volumes.push_back(ch.volume);
    }
    EXPECT_EQ(volumes, c.after_ticks);
}

INSTANTIATE_TEST_SUITE_P(Slides, VolumeSlideTest,
                         ::testing::Values(VolumeCase{30, 0x5, 0x31, {32, 34}},  // x - y
                                           VolumeCase{30, 0x6, 0x13, {28, 26}},
                                           VolumeCase{30, 0xA, 0x31, {33, 36}},  // x alone when set
                                           VolumeCase{30, 0xA, 0x05, {25, 20}},
                                           VolumeCase{60, 0xA, 0xF0, {63, 63}},
                                           VolumeCase{3, 0xA, 0x0F, {0, 0}},
                                           VolumeCase{3, 0x6, 0x0F, {0}},
                                           VolumeCase{60, 0x5, 0xF0, {63}}),
                         support::CaseName{});

struct RowVolumeCase {
    uint16_t start;
    uint8_t effect, param;
    uint16_t volume;
};

TEST_F(EffectsTest, RowVolumeCommandsStayWithinTheRange) {
    for (RowVolumeCase c : {RowVolumeCase{10, 0xC, 0x40, 63}, RowVolumeCase{10, 0xC, 0x7F, 63},
                            RowVolumeCase{10, 0xC, 0x20, 32}, RowVolumeCase{60, 0xE, 0xA5, 63},
                            RowVolumeCase{3, 0xE, 0xB5, 0}, RowVolumeCase{20, 0xE, 0xB5, 15}}) {
        ch.volume = c.start;
        row(0, 0, c.effect, c.param);
        EXPECT_EQ(ch.volume, c.volume) << int(c.effect) << " " << int(c.param);
    }
}

struct TickCommandCase {
    uint8_t param;
    std::vector<int> firing_ticks;
};

class RetriggerTest : public EffectsTest, public ::testing::WithParamInterface<TickCommandCase> {};

TEST_P(RetriggerTest, RestartsOnEveryXthTickOfTheRow) {
    note(1, 428);
    row(0, 0, 0xE, GetParam().param);
    std::vector<int> fired;
    for (int t = 1; t < 6; ++t) {  // speed 6
        tick();
        if (ch.trigger == kTriggerRestart) fired.push_back(t);
        settle();
    }
    EXPECT_EQ(fired, GetParam().firing_ticks);
}

INSTANTIATE_TEST_SUITE_P(E9x, RetriggerTest,
                         ::testing::Values(TickCommandCase{0x91, {1, 2, 3, 4, 5}},
                                           TickCommandCase{0x90, {}}, TickCommandCase{0x93, {3}},
                                           TickCommandCase{0x92, {2, 4}},
                                           TickCommandCase{0x96, {}}),
                         support::CaseName{});

TEST_F(EffectsTest, NoteCutStopsThePitchOnItsTick) {
    note(1, 428);
    row(0, 0, 0xE, 0xC0);
    for (int t = 1; t < 6; ++t) tick();
    EXPECT_EQ(ch.period, 428);  // EC0 never cuts
    row(0, 0, 0xE, 0xC6);
    for (int t = 1; t < 6; ++t) tick();
    EXPECT_EQ(ch.period, 428);  // at or past the speed: never
    row(0, 0, 0xE, 0xC2);
    tick();
    EXPECT_EQ(ch.frequency, frequency_for_period(428));
    tick();
    EXPECT_EQ(ch.period, 0);
    EXPECT_EQ(ch.frequency, 0);
    EXPECT_EQ(ch.volume, 63);
}

TEST_F(EffectsTest, NoteDelayPlaysTheNoteOnItsTick) {
    row(1, 428, 0xE, 0xD0);  // ED0: at the row
    EXPECT_EQ(ch.trigger, kTriggerRestart);
    settle();
    row(2, 214, 0xE, 0xD3);
    EXPECT_EQ(ch.trigger, kTriggerNone);  // even with an instrument
    EXPECT_EQ(ch.period, 428);
    EXPECT_EQ(ch.frequency, frequency_for_period(428));  // ED leaves the row's frequency
    tick();
    tick();
    EXPECT_EQ(ch.trigger, kTriggerNone);
    tick();
    EXPECT_EQ(ch.trigger, kTriggerRestart);
    EXPECT_EQ(ch.period, 216);
    EXPECT_EQ(ch.frequency, frequency_for_period(216));
}

TEST_F(EffectsTest, NoteDelayWithoutANoteRestartsTheLastNote) {
    note(1, 428);
    row(0, 0, 0xE, 0xD2);
    tick();
    tick();
    EXPECT_EQ(ch.trigger, kTriggerRestart);
    EXPECT_EQ(ch.period, 428);
    settle();
    row(0, 404, 0xE, 0xD6);  // at or past the speed: never
    for (int t = 1; t < 6; ++t) tick();
    EXPECT_EQ(ch.trigger, kTriggerNone);
    EXPECT_EQ(ch.period, 428);
}

struct SlideCase {
    uint16_t start;
    uint8_t effect, param;
    bool at_row;
    uint16_t period;
};

TEST_F(EffectsTest, SlidesStopAtTheEndsOfTheFinetuneRow) {
    for (SlideCase c :
         {SlideCase{428, 0xE, 0x13, true, 425}, SlideCase{428, 0xE, 0x23, true, 431},
          SlideCase{115, 0xE, 0x1F, true, 113}, SlideCase{850, 0xE, 0x2F, true, 856},
          SlideCase{120, 0x1, 0xFF, false, 113}, SlideCase{800, 0x2, 0xFF, false, 856},
          SlideCase{428, 0x1, 0x04, false, 424}}) {
        note(1, 428);
        ch.period = c.start;
        row(0, 0, c.effect, c.param);
        if (!c.at_row) tick();
        EXPECT_EQ(ch.period, c.period) << int(c.effect) << " " << int(c.param);
        EXPECT_EQ(ch.frequency, frequency_for_period(c.period));
    }
}

TEST_F(EffectsTest, SampleOffsetStaysInsideTheSample) {
    struct Case {
        uint8_t instrument, param;
        uint16_t offset;
    };
    for (Case c : {Case{1, 0x05, 0x500}, Case{1, 0x08, 1999}, Case{3, 0x10, 0}, Case{1, 0x00, 0}}) {
        row(c.instrument, 428, 9, c.param);
        EXPECT_EQ(ch.sample_offset, c.offset) << int(c.param);
        settle();
    }
}

TEST_F(EffectsTest, ArpeggioPlaysXThenYThenTheBase) {
    row(1, 428, 0, 0x37);
    std::vector<uint16_t> heard;
    for (int t = 0; t < 4; ++t) {
        tick();
        heard.push_back(ch.frequency);
    }
    EXPECT_EQ(heard, (std::vector<uint16_t>{frequency_for_period(360), frequency_for_period(285),
                                            frequency_for_period(428), frequency_for_period(360)}));
    EXPECT_EQ(ch.period, 428);
}

TEST_F(EffectsTest, ArpeggioStopsAtTheHighestNote) {
    row(1, 120, 0, 0x37);  // note 34
    EXPECT_EQ(ch.arp_periods, (std::array<uint16_t, 3>{120, 113, 113}));
}

TEST_F(EffectsTest, ArpeggioOfANegativeFinetuneCountsFromTheNoteBelow) {
    row(2, 428, 0, 0x37);  // C-2 at finetune -1: period 431, read back as B-1
    EXPECT_EQ(ch.arp_periods, (std::array<uint16_t, 3>{457, 384, 305}));
}

TEST_F(EffectsTest, SpeedAndTempoCommands) {
    row(0, 0, 0xF, 0x1F);
    EXPECT_EQ(position.song_speed, 31);
    EXPECT_EQ(position.speed_countdown, 31);
    row(0, 0, 0xF, 0x00);
    EXPECT_EQ(position.song_speed, 31);
    EXPECT_EQ(tempo.tick_rate, 50);
    row(0, 0, 0xF, 0x20);
    EXPECT_EQ(tempo.tick_rate, 12);
    EXPECT_EQ(tempo.tempo_increment, tempo_increment_for(12));
    EXPECT_EQ(position.song_speed, 31);
}

}  // namespace
}  // namespace hosts::gus
