#include "hosts/gus/voice_phases.h"

#include <gtest/gtest.h>

#include "gf1_recorder.h"
#include "hosts/gus/volume_table.h"
#include "support/case_name.h"

namespace hosts::gus {
namespace {

using testing::Gf1Recorder;
using Write = Gf1Recorder::Write;

constexpr Write w8(uint8_t voice, uint8_t reg, uint16_t value) {
    return {voice, reg, value, false};
}
constexpr Write w16(uint8_t voice, uint8_t reg, uint16_t value) {
    return {voice, reg, value, true};
}

// Four channels on a recording card; instrument 1 at DRAM 1000, instrument 2 at 5000.
class VoicePhasesTest : public ::testing::Test {
  protected:
    VoicePhasesTest() {
        samples.dram_start[0] = 1000;
        samples.dram_start[1] = 5000;
    }
    void playing(ChannelState& ch, uint8_t instrument, uint16_t volume) {
        ch.instrument = ch.prev_instrument = instrument;
        ch.sample_address = samples.dram_start[instrument - 1];
        ch.volume = ch.old_volume = volume;
        ch.frequency = 276;
    }
    void phases(uint16_t master_volume = 64) {
        ramp_down_voices(io, channels, master_volume);
        program_voices(io, channels, samples, master_volume);
    }

    pc::Machine machine;
    Gf1Recorder gf1{machine};
    Gf1Io io{machine, 0x220};
    SampleInfo samples;
    std::array<ChannelState, 4> channels{};
};

TEST_F(VoicePhasesTest, RestartRampsDownThenStartsFromTheFloor) {
    ChannelState& ch = channels[1];
    playing(ch, 1, 40);
    ch.prev_instrument = 1;
    ch.instrument = 2;
    ch.sample_address = 5000;
    ch.sample_end = 3000;
    ch.loop_start = 200;
    ch.voice_mode = kVoiceLoop;
    ch.volume = 50;
    ch.trigger = kTriggerRestart;

    ramp_down_voices(io, channels, 64);
    EXPECT_EQ(gf1.writes_to(1),
              (std::vector<Write>{w8(1, kVolumeControl, 3), w16(1, kVolumeRampStart, 0x4E20),
                                  w16(1, kVolumeRampEnd, volume_table[40]),
                                  w8(1, kVolumeControl, 0x40)}));
    EXPECT_EQ(ch.old_volume, 0);
    EXPECT_TRUE(gf1.writes_to(0).empty());

    gf1.clear();
    program_voices(io, channels, samples, 64);
    EXPECT_EQ(
        gf1.writes_to(1),
        (std::vector<Write>{
            w8(1, kVoiceControl, 3), w16(1, kCurrentAddressHigh, address_high(5000)),
            w16(1, kCurrentAddressLow, address_low(5000)),
            w16(1, kEndAddressHigh, address_high(8000)), w16(1, kEndAddressLow, address_low(8000)),
            w16(1, kStartAddressHigh, address_high(5200)),
            w16(1, kStartAddressLow, address_low(5200)), w8(1, kVoiceControl, 3),
            w8(1, kVolumeControl, 3), w16(1, kVolumeRampStart, 0x4E20),
            w16(1, kVolumeRampEnd, volume_table[50]), w8(1, kVolumeControl, 0),
            w16(1, kFrequencyControl, 276), w8(1, kVoiceControl, kVoiceLoop)}));
    // The restarted voice starts after every voice has its frequency.
    EXPECT_EQ(gf1.writes.back(), w8(1, kVoiceControl, kVoiceLoop));
    EXPECT_EQ(gf1.writes[gf1.writes.size() - 2], w16(3, kFrequencyControl, 0));
    EXPECT_EQ(ch.trigger, kTriggerNone);
    EXPECT_EQ(ch.channel_level, 50);
}

TEST_F(VoicePhasesTest, RestartWithTheSameInstrumentKeepsEndAndLoop) {
    ChannelState& ch = channels[0];
    playing(ch, 1, 40);
    ch.trigger = kTriggerRestart;
    ch.sample_offset = 0x300;
    phases();
    EXPECT_EQ(gf1.last(0, kCurrentAddressLow), address_low(1000 + 0x300));
    EXPECT_EQ(gf1.last(0, kEndAddressHigh), -1);
    EXPECT_EQ(gf1.last(0, kStartAddressHigh), -1);
    EXPECT_EQ(ch.sample_offset, 0);
}

struct SwitchCase {
    uint32_t played_to;  // the voice's current address in the old sample
    uint16_t sample_offset;
    uint32_t continues_at;
};

class SampleSwitchTest : public VoicePhasesTest,
                         public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SampleSwitchTest, ContinuesAtTheSameDistanceIntoTheNewSample) {
    ChannelState& ch = channels[2];
    playing(ch, 1, 30);
    ch.instrument = 2;
    ch.sample_address = 5000;
    ch.sample_end = 2000;
    ch.sample_offset = GetParam().sample_offset;
    ch.trigger = kTriggerSwitch;
    gf1.set_current_address(2, GetParam().played_to);
    phases();
    uint32_t at = GetParam().continues_at;
    EXPECT_EQ(gf1.last(2, kCurrentAddressHigh), address_high(at));
    EXPECT_EQ(gf1.last(2, kCurrentAddressLow), address_low(at));
    EXPECT_EQ(gf1.last(2, kEndAddressLow), address_low(7000));
    EXPECT_EQ(gf1.last(2, kVoiceControl), 0);      // runs at once
    EXPECT_EQ(gf1.last(2, kVolumeControl), 0x00);  // ramps up from the floor
}

INSTANTIATE_TEST_SUITE_P(Switch, SampleSwitchTest,
                         ::testing::Values(SwitchCase{1300, 0, 5300},
                                           SwitchCase{3500, 0, 6999},  // clamped to the end
                                           SwitchCase{1300, 0x200, 5512}),
                         support::CaseName{});  // 9xx wins

TEST_F(VoicePhasesTest, SameInstrumentWithoutNoteOnlyChangesTheVolume) {
    ChannelState& ch = channels[0];
    playing(ch, 1, 30);
    ch.volume = 63;
    ch.trigger = kTriggerSwitch;
    phases();
    EXPECT_EQ(
        gf1.writes_to(0),
        (std::vector<Write>{w8(0, kVolumeControl, 3), w16(0, kVolumeRampStart, volume_table[30]),
                            w16(0, kVolumeRampEnd, volume_table[63]), w8(0, kVolumeControl, 0),
                            w16(0, kFrequencyControl, 276)}));
}

TEST_F(VoicePhasesTest, SampleOffsetWithoutANoteMovesTheRunningVoice) {
    ChannelState& ch = channels[0];
    playing(ch, 1, 30);
    ch.sample_offset = 0x100;
    phases();
    EXPECT_EQ(gf1.writes_to(0),
              (std::vector<Write>{
                  w8(0, kVolumeControl, 3), w16(0, kVolumeRampStart, 0x4E20),
                  w16(0, kVolumeRampEnd, volume_table[30]), w8(0, kVolumeControl, 0x40),
                  w16(0, kCurrentAddressHigh, address_high(1256)),
                  w16(0, kCurrentAddressLow, address_low(1256)), w8(0, kVolumeControl, 3),
                  w16(0, kVolumeRampStart, 0x4E20), w16(0, kVolumeRampEnd, volume_table[30]),
                  w8(0, kVolumeControl, 0), w16(0, kFrequencyControl, 276)}));
}

TEST_F(VoicePhasesTest, VolumeChangesRampUnlessTheHighBytesAgree) {
    struct Case {
        uint16_t from, to, master;
        std::vector<Write> writes;
    };
    const Case cases[] = {
        {15, 16, 64, {w8(0, kVolumeControl, 3), w16(0, kCurrentVolume, 0xC3F0)}},
        {40,
         20,
         64,
         {w8(0, kVolumeControl, 3), w16(0, kVolumeRampStart, volume_table[20]),
          w16(0, kVolumeRampEnd, volume_table[40]), w8(0, kVolumeControl, 0x40)}},
        {63, 10, 0, {w8(0, kVolumeControl, 3), w16(0, kCurrentVolume, 0x4E20)}},
        {63, 63, 64, {w8(0, kVolumeControl, 3), w16(0, kCurrentVolume, 0xDF80)}},
    };
    for (const Case& c : cases) {
        gf1.clear();
        playing(channels[0], 1, c.from);
        channels[0].volume = c.to;
        phases(c.master);
        auto writes = gf1.writes_to(0);
        writes.pop_back();  // the frequency
        EXPECT_EQ(writes, c.writes) << c.from << " to " << c.to;
    }
}

TEST_F(VoicePhasesTest, LevelFollowsVolumeChangesOnly) {
    ChannelState& ch = channels[0];
    playing(ch, 1, 40);
    ch.channel_level = 40;
    ch.volume = 0;  // a restart whose new volume is 0
    ch.old_volume = 40;
    ch.trigger = kTriggerRestart;
    phases();
    EXPECT_EQ(ch.channel_level, 40);
    ch.old_volume = 40;  // C00 without a note
    phases();
    EXPECT_EQ(ch.channel_level, 0);
}

TEST_F(VoicePhasesTest, OnlyTheModulesChannelsArePlayed) {
    phases();
    for (const Write& w : gf1.writes) EXPECT_LT(w.voice, 4);
}

}  // namespace
}  // namespace hosts::gus
