#include <gtest/gtest.h>

#include <cmath>

#include "card_fixture.h"

namespace pc::gf1 {
namespace {

using testing_support::CardTest;

constexpr int64_t kVoiceRateHz = 617400;

// Output samples sounding in [run_start, t) with `voices` active, worked out independently of
// the card: sample k sounds at run_start + floor(k * voices * kTicksPerSecond / 617400).
int64_t samples_before(Ticks run_start, Ticks t, int voices) {
    __int128 elapsed = t - run_start;
    __int128 num = __int128(kTicksPerSecond) * voices;
    return int64_t((elapsed * kVoiceRateHz + num - 1) / num);
}

class VoiceTest : public CardTest {
  protected:
    // Sets a stopped voice up; `control`, written last, starts it.
    void start_voice(uint8_t voice, uint32_t start, uint32_t end, uint32_t current,
                     uint16_t current_fraction, uint16_t frequency, uint8_t control) {
        select_voice(voice);
        write8(0x00, 0x03);
        write_address(0x02, start);
        write_address(0x04, end);
        write_address(0x0A, current, current_fraction);
        write16(0x01, frequency);
        write8(0x00, control);
    }
};

TEST_F(VoiceTest, FrequencyControl276At20VoicesStepsAtTheTablesRate) {
    start_card(20);
    start_voice(0, 0, 0xF0000, 0, 0, 276, 0x00);
    Ticks started = commit_time;
    machine.idle_until(started + kTicksPerSecond / 2);

    // While it runs, a read answers with the position at that very instant.
    uint16_t low = read16(0x8B);
    int64_t updates =
        samples_before(run_start, read_time, 20) - samples_before(run_start, started, 20);
    EXPECT_EQ(low, uint16_t(updates * (276 >> 1)));

    machine.idle_until(started + kTicksPerSecond);
    write8(0x00, 0x03);
    updates = samples_before(run_start, commit_time, 20) - samples_before(run_start, started, 20);
    uint32_t position = read_current_position();
    EXPECT_EQ(position, uint32_t(updates * (276 >> 1)));

    // Period 428 maps to 276 for a sample rate of 8363 Hz; 20 voices play it 0.5 % flat.
    double seconds = to_seconds(commit_time - started);
    double rate = double(position) / 512.0 / seconds;
    EXPECT_NEAR(rate, 8363.0, 8363.0 * 0.006);
    EXPECT_NEAR(rate, 276.0 / 1024.0 * 30870.0, 1.0);
}

TEST_F(VoiceTest, OneShotStopsAtItsEndAndStays) {
    start_card(20);
    start_voice(1, 0x1000, 0x1000 + 99, 0x1000, 0, 0x0400, 0x00);
    run_updates(98);
    EXPECT_EQ(read8(0x80), 0x00);
    EXPECT_EQ(read_current_position(), uint32_t(0x1000 + 98) << 9);
    run_updates(99);
    EXPECT_EQ(read8(0x80), 0x01);
    EXPECT_EQ(read_current_position(), uint32_t(0x1000 + 99) << 9);
    machine.idle_until(machine.now() + kTicksPerSecond / 10);
    EXPECT_EQ(read8(0x80), 0x01);
    EXPECT_EQ(read_current_position(), uint32_t(0x1000 + 99) << 9);
}

struct BoundCase {
    const char* name;
    uint8_t control;
    uint32_t current;  // 20.9
    uint16_t frequency;
    uint32_t expected;  // 20.9
    uint8_t expected_control;
};

class BoundTest : public VoiceTest, public ::testing::WithParamInterface<BoundCase> {};

// One update of a voice half a sample before its bound, stepping two samples.
TEST_P(BoundTest, OneUpdateAcrossTheBound) {
    const BoundCase& c = GetParam();
    start_card(20);
    start_voice(4, 0x100, 0x200, c.current >> 9, uint16_t(c.current & 0x1FF), c.frequency,
                c.control);
    run_updates(1);
    EXPECT_EQ(read_current_position(), c.expected);
    EXPECT_EQ(read8(0x80), c.expected_control);
}

constexpr uint32_t fixed(uint32_t address, uint32_t half = 0) {
    return address << 9 | half << 8;
}

INSTANTIATE_TEST_SUITE_P(
    Voice, BoundTest,
    ::testing::Values(
        BoundCase{"OneShot", 0x00, fixed(0x1FF, 1), 0x0800, fixed(0x200), 0x01},
        BoundCase{"Loop", 0x08, fixed(0x1FF, 1), 0x0800, fixed(0x101, 1), 0x08},
        BoundCase{"Bidirectional", 0x18, fixed(0x1FF, 1), 0x0800, fixed(0x1FE, 1), 0x58},
        BoundCase{"BackwardLoop", 0x48, fixed(0x100, 1), 0x0800, fixed(0x1FE, 1), 0x48},
        BoundCase{"BackwardBidirectional", 0x58, fixed(0x100, 1), 0x0800, fixed(0x101, 1), 0x18},
        BoundCase{"BackwardOneShot", 0x40, fixed(0x100, 1), 0x0800, fixed(0x100), 0x41},
        BoundCase{"StopBitHolds", 0x02, fixed(0x150), 0x0800, fixed(0x150), 0x02}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceTest, LoopingVoiceKeepsWrapping) {
    start_card(20);
    start_voice(0, 0x100, 0x110, 0x100, 0, 0x0400, 0x08);
    run_updates(16 * 100 + 5);
    EXPECT_EQ(read_current_position(), fixed(0x105));
    EXPECT_EQ(read8(0x80), 0x08);
}

struct RampCase {
    const char* name;
    uint16_t volume_word;
    uint8_t ramp_start;
    uint8_t ramp_end;
    uint8_t rate;
    uint8_t control;
    int64_t updates_to_bound;
    uint16_t held_word;
};

class RampTest : public VoiceTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(RampTest, ReachesItsBoundAfterTheRuleCountAndHolds) {
    const RampCase& c = GetParam();
    start_card(20);
    select_voice(2);
    write8(0x0D, 0x03);
    write16(0x09, c.volume_word);
    write8(0x06, c.rate);
    write8(0x07, c.ramp_start);
    write8(0x08, c.ramp_end);
    write8(0x0D, c.control);

    run_updates(c.updates_to_bound - 1);
    EXPECT_EQ(read8(0x8D), c.control) << "still ramping one update before";
    EXPECT_NE(read16(0x89), c.held_word);
    run_updates(c.updates_to_bound);
    EXPECT_EQ(read8(0x8D), c.control | 0x01);
    EXPECT_EQ(read16(0x89), c.held_word);
    run_updates(c.updates_to_bound + 1000);
    EXPECT_EQ(read16(0x89), c.held_word);
}

// Increment 63 per step: 4E2h up to DF0h takes ceil((DF0h - 4E2h) / 63) = 37 steps, and the
// volume stops at the bound's DF0h, not the DF8h of the player's word. Rate bits 01 step once
// every 8 updates.
INSTANTIATE_TEST_SUITE_P(
    Voice, RampTest,
    ::testing::Values(RampCase{"PlayerRampUp", 0x4E20, 0x4E, 0xDF, 0x3F, 0x00, 37, 0xDF00},
                      RampCase{"PlayerRampDown", 0xDF80, 0x4E, 0xDF, 0x3F, 0x40, 37, 0x4E00},
                      RampCase{"FromSilenceToFull", 0x0000, 0x00, 0xFF, 0x3F, 0x00, 65, 0xFF00},
                      RampCase{"EveryEighthUpdate", 0x4E20, 0x4E, 0xDF, 0x7F, 0x00, 37 * 8,
                               0xDF00}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceTest, RampFromAFreshVolumeWordContinuesFromIt) {
    start_card(20);
    select_voice(0);
    write16(0x09, 0x8000);
    write8(0x06, 0x01);
    write8(0x07, 0x00);
    write8(0x08, 0xFF);
    write8(0x0D, 0x00);
    run_updates(10);
    write16(0x09, 0x4000);  // mid-ramp: the ramp carries on from the new value
    run_updates(10);
    EXPECT_EQ(read16(0x89), 0x4000 + (10 << 4));
}

}  // namespace
}  // namespace pc::gf1
