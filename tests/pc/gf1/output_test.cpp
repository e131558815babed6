#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "card_fixture.h"
#include "support/case_name.h"

namespace pc::gf1 {
namespace {

using testing_support::CardTest;

constexpr int64_t kVoiceRateHz = 617400;

// Sample k of a run sounds at floor(k * voices / 617400 s) after the chip left reset.
Ticks exact_sample_time(Ticks run_start, int64_t k, int voices) {
    return run_start + Ticks(__int128(k) * voices * kTicksPerSecond / kVoiceRateHz);
}

// The card's documented scales, worked out in floating point: gain (256 + M) * 2^E / 2^24 of
// volume E:M, and pan attenuation round(-128 log2((15 - p) / 15)) with 15 muting.
double documented_gain(int volume) {
    if (volume <= 0) return 0.0;
    return (256.0 + (volume & 0xFF)) * std::ldexp(1.0, volume >> 8) / 16777216.0;
}
int documented_attenuation(int pan) {
    if (pan == 15) return 4095;
    return int(std::lround(-128.0 * std::log2((15.0 - pan) / 15.0)));
}
int16_t documented_output(int sample, int volume, int attenuation) {
    return int16_t(std::lround(sample * documented_gain(volume - attenuation)));
}

class TimingTest : public CardTest, public ::testing::WithParamInterface<int> {};

// Flushed at uneven moments, every block starts at the exact instant of its first sample and
// spaces the rest by voices / 617400 s, with nothing missing between blocks.
TEST_P(TimingTest, BlocksCarryExactSampleTimes) {
    int voices = GetParam();
    start_card(voices);
    Ticks end = run_start + kTicksPerSecond;
    for (Ticks t = run_start; t < end; t += kTicksPerSecond / 137) {
        machine.idle_until(t);
        machine.flush_outputs();
    }
    machine.idle_until(end);
    machine.flush_outputs();

    int64_t k = 0;
    for (const AudioBlock& block : blocks) {
        EXPECT_EQ(block.source, 1);
        EXPECT_EQ(block.channels, 2);
        EXPECT_EQ(__int128(block.period_num) * kVoiceRateHz,
                  __int128(block.period_den) * voices * kTicksPerSecond);
        EXPECT_EQ(block.start, exact_sample_time(run_start, k, voices)) << "sample " << k;
        k += int64_t(block.samples.size() / 2);
    }
    // Every sample before the end and none after it.
    EXPECT_LT(exact_sample_time(run_start, k - 1, voices), end);
    EXPECT_GE(exact_sample_time(run_start, k, voices), end);
    if (kVoiceRateHz % voices == 0) {
        EXPECT_EQ(k, kVoiceRateHz / voices);
    }
}

INSTANTIATE_TEST_SUITE_P(Output, TimingTest, ::testing::Values(14, 20, 32), support::CaseName{});

// The player's order: out of reset at 14 voices, then 20. The new rate starts at the next
// sample instant of the old one.
TEST_F(CardTest, VoiceCountChangeRetimesFromTheNextSample) {
    write8(0x4C, 0x00);
    write8(0x4C, 0x01);
    Ticks start = commit_time;
    machine.idle_until(start + kTicksPerSecond / 100);
    write8(0x0E, 0xC0 | 19);
    Ticks change = commit_time;
    machine.idle_until(change + kTicksPerSecond / 100);
    machine.flush_outputs();

    // Blocks at 14 voices up to the change, then at 20 from a 14-voice sample instant on.
    int64_t old_samples = 0;
    size_t i = 0;
    for (; i < blocks.size() && std::abs(blocks[i].rate_hz() - 44100.0) < 1e-6; ++i) {
        EXPECT_EQ(blocks[i].start, exact_sample_time(start, old_samples, 14));
        old_samples += int64_t(blocks[i].samples.size() / 2);
    }
    ASSERT_LT(i, blocks.size());
    Ticks new_start = blocks[i].start;
    EXPECT_EQ(new_start, exact_sample_time(start, old_samples, 14));
    EXPECT_GE(new_start, change);
    EXPECT_LT(exact_sample_time(start, old_samples - 1, 14), change);
    int64_t new_samples = 0;
    for (; i < blocks.size(); ++i) {
        EXPECT_NEAR(blocks[i].rate_hz(), 30870.0, 1e-6);
        EXPECT_EQ(blocks[i].start, exact_sample_time(new_start, new_samples, 20));
        new_samples += int64_t(blocks[i].samples.size() / 2);
    }
}

struct GateCase {
    const char* name;
    uint8_t reset;  // written to 4Ch, or FFh for none
    uint8_t mix_control;
    bool audible;
};

class GateTest : public CardTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, OutputFollowsResetAndLineOutput) {
    const GateCase& c = GetParam();
    start_card(20);
    play_constant(0, 0x100, 0x40, 0xDF80, 7);
    if (c.reset != 0xFF) write8(0x4C, c.reset);
    machine.out8(port(0x000), c.mix_control);
    take_output();
    machine.idle_until(machine.now() + kTicksPerSecond / 20);
    std::vector<int16_t> samples = take_output();
    bool any_sound = std::any_of(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
    EXPECT_EQ(any_sound, c.audible);
    // Held in reset the chip produces no samples; otherwise the stream runs on.
    EXPECT_EQ(samples.empty(), (c.reset & 0x01) == 0);
}

INSTANTIATE_TEST_SUITE_P(Output, GateTest,
                         ::testing::Values(GateCase{"Running", 0xFF, 0x01, true},
                                           GateCase{"InReset", 0x00, 0x01, false},
                                           GateCase{"DacDisabled", 0x01, 0x01, false},
                                           GateCase{"LineOutputOff", 0xFF, 0x03, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, SilentFromPowerOn) {
    machine.idle_until(kTicksPerSecond / 10);
    machine.flush_outputs();
    EXPECT_TRUE(blocks.empty());
}

class PanTest : public CardTest, public ::testing::WithParamInterface<int> {};

// A full-level constant at the player's loudest word through each pan position.
TEST_P(PanTest, FollowsTheLogScaleAndPanLaw) {
    int pan = GetParam();
    start_card(20);
    play_constant(0, 0x100, 0x40, 0xDF80, uint8_t(pan));
    machine.idle_until(machine.now() + kTicksPerSecond / 100);
    std::vector<int16_t> samples = take_output();
    ASSERT_GE(samples.size(), 2u);
    int16_t left = samples[samples.size() - 2];
    int16_t right = samples.back();
    EXPECT_NEAR(left, documented_output(16384, 0xDF8, documented_attenuation(pan)), 1);
    EXPECT_NEAR(right, documented_output(16384, 0xDF8, documented_attenuation(15 - pan)), 1);
}

INSTANTIATE_TEST_SUITE_P(Output, PanTest, ::testing::Values(0, 5, 6, 7, 9, 15),
                         support::CaseName{});

TEST_F(CardTest, VoicesPanned6And9Balance) {
    start_card(20);
    play_constant(0, 0x100, 0x40, 0xDF80, 6);
    play_constant(1, 0x200, 0x40, 0xDF80, 9);
    machine.idle_until(machine.now() + kTicksPerSecond / 100);
    std::vector<int16_t> both = take_output();
    EXPECT_EQ(both[both.size() - 2], both.back());

    select_voice(1);
    write16(0x09, 0x0000);
    machine.idle_until(machine.now() + kTicksPerSecond / 100);
    std::vector<int16_t> one = take_output();
    double left = one[one.size() - 2];
    double right = one.back();
    // Constant power: sqrt(9/15) against sqrt(6/15), 1.76 dB.
    EXPECT_NEAR(20.0 * std::log10(left / right), 10.0 * std::log10(9.0 / 6.0), 0.05);
}

struct InterpolationCase {
    const char* name;
    bool sixteen_bit;
    uint32_t address;  // byte or word address of the voice
    uint16_t fraction;
    int expected_sample;
};

class InterpolationTest : public CardTest,
                          public ::testing::WithParamInterface<InterpolationCase> {};

// A stopped voice still presents the sample at its address, so parking one between two
// samples shows the interpolation.
TEST_P(InterpolationTest, BetweenNeighbouringSamples) {
    const InterpolationCase& c = GetParam();
    if (c.sixteen_bit) {
        // Word 41000h lies at byte 42000h.
        poke(0x42000, 0x00);
        poke(0x42001, 0x10);
        poke(0x42002, 0x00);
        poke(0x42003, 0x30);
    } else {
        poke(0x200, 0xC0);
        poke(0x201, 0x40);
    }
    start_card(20);
    select_voice(0);
    write8(0x00, c.sixteen_bit ? 0x07 : 0x03);
    write_address(0x0A, c.address, c.fraction);
    write16(0x09, 0xFFF0);
    write8(0x0C, 0);
    machine.idle_until(machine.now() + kTicksPerSecond / 1000);
    std::vector<int16_t> samples = take_output();
    EXPECT_EQ(samples[samples.size() - 2], documented_output(c.expected_sample, 0xFFF, 0));
    EXPECT_EQ(samples.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Output, InterpolationTest,
    ::testing::Values(InterpolationCase{"EightBitSigned", false, 0x200, 0x000, -16384},
                      InterpolationCase{"EightBitHalf", false, 0x200, 0x100, 0},
                      InterpolationCase{"EightBitQuarter", false, 0x200, 0x080, -8192},
                      InterpolationCase{"SixteenBitHalf", true, 0x41000, 0x100, 8192},
                      InterpolationCase{"SixteenBitEighth", true, 0x41000, 0x040, 5120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardTest, OnlyActiveVoicesAreHeard) {
    start_card(20);
    play_constant(20, 0x100, 0x40, 0xDF80, 7);
    machine.idle_until(machine.now() + kTicksPerSecond / 100);
    std::vector<int16_t> twenty = take_output();
    EXPECT_TRUE(std::all_of(twenty.begin(), twenty.end(), [](int16_t s) { return s == 0; }));
    write8(0x0E, 0xC0 | 20);
    machine.idle_until(machine.now() + kTicksPerSecond / 100);
    std::vector<int16_t> twenty_one = take_output();
    EXPECT_NE(twenty_one.back(), 0);
}

// Two voices looping (one 8-bit, one 16-bit bidirectional) and a one-shot, each flagging its
// wavetable IRQ, a looping ramp and a slow one-shot ramp, read at intervals; over a middle
// stretch the machine may take no samples.
class DemandSession : public testing_support::CardSession {
  public:
    struct Seen {
        std::vector<uint16_t> reads;
        size_t skipped_samples = 0;
        std::vector<int16_t> after;
    };

    Seen play(bool skip_middle) {
        for (uint32_t i = 0; i < 0x400; ++i) poke(0x1000 + i, uint8_t(i * 37 + (i >> 3)));
        start_card(14);
        set_voice(0, 0x1000, 0x1100, 0x1000, 0x0555, 0x28, 0x45, 0x10, 0xF0, 0x38, 3);
        set_voice(1, 0x800, 0x900, 0x880, 0x0A01, 0x1C, 0x00, 0, 0, 0x03, 12);
        set_voice(2, 0x1200, 0x1300, 0x1200, 0x0080, 0x20, 0xC1, 0x40, 0xFF, 0x20, 7);
        Seen seen;
        for (int round = 0; round < 40; ++round) {
            if (round == 10 && skip_middle) machine.set_wanted_sources(0);
            if (round == 30) {
                machine.set_wanted_sources(Machine::kAllSources);
                seen.skipped_samples = take_output().size();
            }
            machine.idle_until(machine.now() + kTicksPerSecond * 3 / 1000);
            for (uint8_t v = 0; v < 3; ++v) {
                select_voice(v);
                for (uint8_t reg : {0x8A, 0x8B, 0x89, 0x80, 0x8D})
                    seen.reads.push_back(read16(reg));
            }
            seen.reads.push_back(machine.in8(port(0x006)));
            if (round % 5 == 0) seen.reads.push_back(read8(0x8F));
        }
        seen.after = take_output();
        return seen;
    }

  private:
    void set_voice(uint8_t voice, uint32_t start, uint32_t end, uint32_t current,
                   uint16_t frequency, uint8_t control, uint8_t rate, uint8_t ramp_start,
                   uint8_t ramp_end, uint8_t ramp_control, uint8_t pan) {
        select_voice(voice);
        write8(0x00, 0x03);
        write8(0x0D, 0x03);
        write_address(0x02, start);
        write_address(0x04, end);
        write_address(0x0A, current);
        write16(0x01, frequency);
        write16(0x09, 0xC000);
        write8(0x06, rate);
        write8(0x07, ramp_start);
        write8(0x08, ramp_end);
        write8(0x0C, pan);
        write8(0x0D, ramp_control);
        write8(0x00, control);
    }
};

// Samples that nobody takes are not mixed, yet everything a program reads meanwhile, and the
// samples once they are taken again, are what mixing every sample gives.
TEST(CardDemand, SkippingSamplesChangesNothingAProgramReads) {
    DemandSession::Seen mixed = DemandSession().play(false);
    DemandSession::Seen skipped = DemandSession().play(true);
    EXPECT_EQ(skipped.reads, mixed.reads);
    EXPECT_EQ(skipped.skipped_samples, mixed.skipped_samples);
    ASSERT_FALSE(mixed.after.empty());
    EXPECT_EQ(skipped.after, mixed.after);
}

}  // namespace
}  // namespace pc::gf1
