#include "hosts/gus/player.h"

#include <gtest/gtest.h>

#include <set>

#include "gf1_recorder.h"
#include "pc/bios.h"
#include "pc/machine.h"

namespace hosts::gus {
namespace {

using testing::Gf1Recorder;

// The player on the machine's real timer, with a log of what each interrupt did: which
// interrupts were player ticks, and on which the voice phases wrote to the card.
class PlayerTest : public ::testing::Test {
  protected:
    PlayerTest() {
        state.module.pattern_segment = 0x3000;
        state.module.pattern_count = 1;
        state.module.song_length = 1;
        song_reset(state.position);
        machine.set_trace([this](const pc::TraceRecord& r) { on_trace(r); });
    }

    void set_cell(int row, int channel, uint8_t instrument, uint16_t period, uint8_t effect,
                  uint8_t param) {
        uint32_t at = pc::Memory::linear(0x3000, 0) + row * 16 + channel * 4;
        machine.memory().write8(at, uint8_t((instrument & 0xF0) | (period >> 8)));
        machine.memory().write8(at + 1, uint8_t(period));
        machine.memory().write8(at + 2, uint8_t(((instrument & 0x0F) << 4) | effect));
        machine.memory().write8(at + 3, param);
    }
    void run_interrupts(int count) {
        while (interrupts < count) machine.advance(pc::kTicksPerMicrosecond * 50);
        // Let the last one finish its work.
        machine.advance(pc::kTicksPerMicrosecond * 500);
    }
    void on_trace(const pc::TraceRecord& r) {
        if (r.kind == pc::TraceRecord::HardwareInterrupt && r.port_or_vector == 8) {
            ++interrupts;
            if (interrupts > 1 && state.phase_counter == 0) ticks.push_back(interrupts - 1);
        } else if (r.kind == pc::TraceRecord::Out && r.port_or_vector == 0x323) {
            if (r.value == kFrequencyControl) program_phases.insert(interrupts);
            if (r.value == kVolumeControl && state.phase_counter == kRampDownPhase)
                ramp_phases.insert(interrupts);
        }
    }
    std::vector<int> ticks_from(int first) const {
        std::vector<int> out;
        for (int t : ticks)
            if (t >= first) out.push_back(t);
        return out;
    }

    pc::Machine machine;
    Gf1Recorder gf1{machine};
    PlayerState state;
    Player player{machine, state};
    int interrupts = 0;
    std::vector<int> ticks;
    std::set<int> program_phases;
    std::set<int> ramp_phases;
};

TEST_F(PlayerTest, FirstRowOnThe21stInterruptThenATickEvery20) {
    set_cell(0, 0, 0, 428, 0, 0);
    player.player_start();
    EXPECT_EQ(machine.pit().divisor(), 1193u);
    run_interrupts(102);
    EXPECT_EQ(ticks, (std::vector<int>{21, 41, 61, 81, 101}));
    EXPECT_EQ(state.position.current_row, 1);  // one row at speed 6
    EXPECT_EQ(state.ms_counter, 102u);
}

TEST_F(PlayerTest, PhasesRunOnceAfterEveryTick) {
    set_cell(0, 0, 0, 428, 0, 0);
    set_cell(1, 1, 0, 428, 0xE, 0x91);  // ramps on effect ticks too
    player.player_start();
    run_interrupts(400);
    std::set<int> expected_program, expected_ramp;
    for (int t : ticks) {
        if (t + 5 <= 400) expected_program.insert(t + 5);
    }
    EXPECT_EQ(program_phases, expected_program);
    for (int r : ramp_phases) EXPECT_TRUE(expected_program.count(r + 1)) << r;
    EXPECT_TRUE(ramp_phases.count(21 + 4));  // the first note's restart
    EXPECT_GE(ramp_phases.size(), 5u);
}

TEST_F(PlayerTest, TempoCommandF20hGives12TicksASecond) {
    set_cell(0, 0, 0, 0, 0xF, 0x20);
    player.player_start();
    run_interrupts(2000);
    auto after = ticks_from(22);
    ASSERT_GE(after.size(), 20u);
    for (size_t i = 1; i < after.size(); ++i) {
        int gap = after[i] - after[i - 1];
        EXPECT_TRUE(gap == 83 || gap == 84) << gap;
    }
}

TEST_F(PlayerTest, SpeedOneMakesEveryTickARow) {
    set_cell(0, 0, 0, 0, 0xF, 0x01);
    player.player_start();
    run_interrupts(21 + 20 * 10);
    EXPECT_EQ(state.position.current_row, 11);
}

TEST_F(PlayerTest, BiosTimerRunsOnEvery55thInterrupt) {
    uint32_t before = machine.memory().read32(pc::kBiosDataSegment, pc::kBdaTickCount);
    player.player_start();
    run_interrupts(550);
    EXPECT_EQ(machine.memory().read32(pc::kBiosDataSegment, pc::kBdaTickCount), before + 10);
}

TEST_F(PlayerTest, StopGivesTheTimerBackAndSilencesTheVoices) {
    pc::FarPtr bios_timer = machine.vector(8);
    player.player_start();
    EXPECT_EQ(machine.vector(8), player.isr_address());
    EXPECT_EQ(gf1.mix_control, (std::vector<uint8_t>{1}));
    run_interrupts(30);
    gf1.clear();
    player.player_stop();
    EXPECT_EQ(machine.vector(8), bios_timer);
    EXPECT_EQ(machine.pit().divisor(), 65536u);
    EXPECT_EQ(gf1.mix_control, (std::vector<uint8_t>{3}));
    for (uint8_t v = 0; v < 20; ++v) {
        EXPECT_EQ(gf1.last(v, kVoiceControl), 3) << int(v);
        EXPECT_EQ(gf1.last(v, kVolumeControl), 3) << int(v);
    }
    EXPECT_EQ(gf1.last(20, kVoiceControl), -1);
    int before = interrupts;
    machine.advance(pc::kTicksPerSecond / 10);
    EXPECT_EQ(state.ms_counter, 30u + 0);  // the player no longer counts
    EXPECT_LE(interrupts - before, 2);
}

TEST_F(PlayerTest, StartClearsFrequencyAndVolumeOfTheChannels) {
    state.channels[3].frequency = 500;
    state.channels[3].volume = 20;
    state.channels[3].channel_level = 20;
    player.player_start();
    EXPECT_EQ(state.channels[3].frequency, 0);
    EXPECT_EQ(state.channels[3].volume, 0);
    EXPECT_EQ(state.channels[3].channel_level, 20);
}

}  // namespace
}  // namespace hosts::gus
