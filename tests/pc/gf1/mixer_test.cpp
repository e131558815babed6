/*
 * Checks that mix and advance_voices, which take many updates per call, end exactly where a plain
 * loop of one update per frame does. A MixCase lists voice set-ups, and the fixture turns them
 * into fresh voices over pseudo-random DRAM. The reference loop yields the expected samples and
 * final voice state; the same set-ups then go through mix in pieces and through advance_voices
 * with no output. The reference itself uses Voice::sample, Voice::update, volume_gain and
 * pan_attenuation, so the comparison is about batching, not about the scales behind those
 * functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "pc/gf1/control.h"
#include "pc/gf1/dram.h"
#include "pc/gf1/mixer.h"
#include "pc/gf1/voice.h"

namespace pc::gf1 {
namespace {

using namespace control_bits;

// The mixing rule one output sample at a time: every voice presents its sample at its volume
// through its pan, the sums round and saturate, then every voice takes one update.
std::vector<int16_t> reference_mix(std::vector<Voice>& voices, const Dram& dram, int64_t frames) {
    std::vector<int16_t> out;
    for (int64_t i = 0; i < frames; ++i) {
        int64_t left = 0;
        int64_t right = 0;
        // Sampling comes before the update, so the first frame sounds at the address the voice was
        // set up with.
        for (Voice& voice : voices) {
            int64_t sample = voice.sample(dram);
            int volume = voice.volume.volume;
            // Attenuation is subtracted from the logarithmic volume before the gain lookup. The
            // floor at 0 matters because of the unsigned cast: volume 0x100 less 0x200 is -256,
            // which would turn into 65280. The right side uses the mirrored pan, so pan 3 is
            // looked up as 3 on the left and 12 on the right.
            left +=
                sample * volume_gain(uint16_t(std::max(volume - pan_attenuation(voice.pan), 0)));
            right += sample *
                     volume_gain(uint16_t(std::max(volume - pan_attenuation(15 - voice.pan), 0)));
            voice.update();
        }
        // Left is pushed before right, giving interleaved frames. Adding half a unit before the
        // shift rounds to nearest with ties upward: a sum of plus half a unit gives 1, minus half
        // gives 0. The clamp works on the 64-bit value, before narrowing could wrap it.
        for (int64_t sum : {left, right}) {
            int64_t rounded = (sum + (int64_t(1) << (kGainShift - 1))) >> kGainShift;
            out.push_back(int16_t(std::clamp<int64_t>(rounded, INT16_MIN, INT16_MAX)));
        }
    }
    return out;
}

// Compares the state that moves as a voice runs; bounds, frequency, rate and pan are left out. The
// size assertion returns from this helper before a mismatch could index past the shorter vector,
// but the calling test carries on.
void expect_same_state(const std::vector<Voice>& actual, const std::vector<Voice>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t v = 0; v < actual.size(); ++v) {
        const Voice& a = actual[v];
        const Voice& e = expected[v];
        EXPECT_EQ(a.current, e.current) << "voice " << v;
        EXPECT_EQ(a.control, e.control) << "voice " << v;
        EXPECT_EQ(a.volume.volume, e.volume.volume) << "voice " << v;
        EXPECT_EQ(a.volume.control, e.volume.control) << "voice " << v;
        EXPECT_EQ(a.volume.updates_since_step, e.volume.updates_since_step) << "voice " << v;
    }
}

// The rows of kEdgeVoices fill this by position, so the field order is part of their meaning. The
// last field has a default, which lets a row leave it out.
struct VoiceSetup {
    uint8_t control;
    uint16_t frequency;
    uint32_t start, end, current;  // 20.9
    uint16_t volume;
    uint8_t rate, ramp_start, ramp_end, ramp_control;
    uint8_t pan;
    uint16_t updates_since_step = 0;
};

Voice make_voice(const VoiceSetup& s) {
    Voice voice;
    voice.control = s.control;
    voice.frequency = s.frequency;
    voice.start = s.start;
    voice.end = s.end;
    voice.current = s.current;
    voice.pan = s.pan;
    voice.volume.volume = s.volume;
    voice.volume.rate = s.rate;
    voice.volume.ramp_start = s.ramp_start;
    voice.volume.ramp_end = s.ramp_end;
    voice.volume.control = s.ramp_control;
    voice.volume.updates_since_step = s.updates_since_step;
    return voice;
}

// Packs an address and a fraction in 1/512 steps: at(0x650, 0x100) is 0xCA100, halfway between
// 0x650 and 0x651. The fraction must stay below 0x200 or it runs into the address bits.
constexpr uint32_t at(uint32_t address, uint32_t fraction = 0) {
    return address << 9 | fraction;
}

// Every voice set-up the segmenting into runs has to get right: bounds met mid-run and at the
// very first update, steps longer than the loop, wraps at the top of DRAM both ways, standing
// addresses, ramps that step every update or after a counter left past its period.
const std::vector<VoiceSetup> kEdgeVoices = {
    {kLoop, 0x0300, at(0x100), at(0x140), at(0x100), 0xC80, 0, 0, 0, kStopped, 3},
    {kLoop | kBidirectional | kSixteenBit, 0x0555, at(0x41000), at(0x41090), at(0x41010), 0xE00,
     0x3F, 0x20, 0xF0, kLoop | kBidirectional, 7},
    {0, 0x0800, at(0x2000), at(0x2100), at(0x2000), 0xFFF, 0, 0, 0, kStopped, 0},
    {kDecreasing | kLoop, 0x1000, at(0x1), at(0x400), at(0x3), 0xD00, 0, 0, 0, kStopped, 15},
    {kLoop, 0x2000, at(0x10), at(0x800), at(0xFFFF8), 0xD00, 0, 0, 0, kStopped, 9},
    {kLoop, 0x0000, at(0x300), at(0x300), at(0x300), 0xE00, 0, 0, 0, kStopped, 5},
    {kLoop | kBidirectional | kIrqEnable, 0xFFFE, at(0x500), at(0x510), at(0x505), 0xF00, 0, 0, 0,
     kStopped, 11},
    {kStopped, 0x0400, at(0x600), at(0x700), at(0x650, 0x100), 0xC00, 0x41, 0x10, 0xF0, kIrqEnable,
     2},
    {kStop | kSixteenBit, 0x0400, at(0x600), at(0x700), at(0x655, 0x080), 0xB00, 0, 0, 0, kStopped,
     13},
    {kLoop, 0x0401, at(0x800), at(0x900), at(0x820), 0x900, 0x81, 0x10, 0xFF, kDecreasing | kLoop,
     8, 300},
    {kLoop | kSixteenBit, 0x0233, at(0x7FF00), at(0x80100), at(0x7FF00), 0xA00, 0xC3, 0x00, 0xFF, 0,
     6},
    {kStopped, 0x0400, at(0), at(0), at(0), 0x4E2, 0, 0, 0, kStopped, 7},
    {kLoop, 0x0400, at(0x900), at(0x980), at(0x900), 0x000, 0x3F, 0x00, 0xFF, 0, 0},
    {kDecreasing | kLoop | kBidirectional, 0x0C00, at(0xA00), at(0xA40), at(0xA3F), 0xFFF, 0x05,
     0x80, 0xFF, kDecreasing | kBidirectional | kLoop, 15},
    {kDecreasing | kLoop, 0x0400, at(0x1000), at(0x1100), at(0x1080), 0xE00, 0, 0, 0, kStopped, 4},
};

// Voices a player could leave behind, drawn from a fixed sequence.
std::vector<VoiceSetup> assorted_voices(int count, uint32_t seed) {
    // Advances the by-value seed, so each call of assorted_voices starts its own sequence. The
    // shift drops the low bits, which repeat quickly in a generator of this kind, and leaves 24.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::vector<VoiceSetup> setups;
    for (int v = 0; v < count; ++v) {
        uint32_t start = next() & 0xFFFFF;
        // Lengths run from 1 to 1024, so the end is always above the start, and it may pass
        // 0xFFFFF.
        uint32_t length = 1 + (next() & 0x3FF);
        uint8_t control = uint8_t(
            next() & (kStop | kSixteenBit | kLoop | kBidirectional | kIrqEnable | kDecreasing));
        uint8_t ramp_control =
            uint8_t(next() & (kStop | kLoop | kBidirectional | kIrqEnable | kDecreasing));
        uint8_t low = uint8_t(next());
        // Keeps the ramp's end at or above its start; the two may be equal.
        uint8_t high = uint8_t(std::max<uint32_t>(low, next() & 0xFF));
        // The current address is drawn from 0 to length + 7 past the start, so some voices begin
        // beyond their end. With length 16 the offset reaches 23, seven addresses too far.
        setups.push_back({control, uint16_t(next()), at(start), at(start + length),
                          at(start + next() % (length + 8), next() & 0x1FF),
                          uint16_t(next() & 0xFFF), uint8_t(next()), low, high, ramp_control,
                          uint8_t(next() & 0x0F)});
    }
    return setups;
}

// With audible false the expected samples become zeros, while the voices must still advance as
// usual.
struct MixCase {
    std::string name;
    std::vector<VoiceSetup> voices;
    bool audible = true;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// parameter.
void PrintTo(const MixCase& c, std::ostream* os) {
    *os << c.name;
}

class MixTest : public ::testing::TestWithParam<MixCase> {
  protected:
    // GoogleTest builds a new fixture for each case, and the fixed seed gives them all the same
    // memory. Varied bytes make a read from a wrong address likely to show in the output.
    MixTest() {
        uint32_t x = 12345;
        for (uint32_t a = 0; a < Dram::kSize; ++a) {
            x = x * 1103515245u + 12345u;
            dram.write8(a, uint8_t(x >> 16));
        }
        // Address 0 is where unused voices park.
        for (uint32_t a = 0; a < 16; ++a) dram.write8(a, 0);
    }
    // Mixing and advancing change voices in place, so each run in a test needs its own set from
    // here.
    std::vector<Voice> voices() const {
        std::vector<Voice> made;
        for (const VoiceSetup& s : GetParam().voices) made.push_back(make_voice(s));
        return made;
    }

    Dram dram;
};

// Mixed in pieces of uneven length, the output and every voice's state match the rule taken
// one update at a time; so does running the voices without output.
TEST_P(MixTest, MatchesOneUpdateAtATime) {
    constexpr int64_t kFrames = 6000;
    std::vector<Voice> expected_voices = voices();
    std::vector<int16_t> expected = reference_mix(expected_voices, dram, kFrames);
    if (!GetParam().audible) std::fill(expected.begin(), expected.end(), int16_t(0));

    std::vector<Voice> mixed = voices();
    std::vector<int16_t> out(size_t(2 * kFrames));
    const int64_t pieces[] = {1, 5, 256, 257, 700, 2};
    int64_t done = 0;
    for (size_t p = 0; done < kFrames; ++p) {
        // The piece sizes add up to 1221 and repeat. After four rounds and 519 more frames, 597
        // remain, so the last 700 is cut to 597.
        int64_t count = std::min(pieces[p % std::size(pieces)], kFrames - done);
        // A frame is two samples, hence the doubled offset and length. The span's length is what
        // tells mix how many frames to produce.
        mix(mixed, dram, GetParam().audible,
            std::span<int16_t>(out).subspan(size_t(2 * done), size_t(2 * count)));
        done += count;
    }
    EXPECT_EQ(out, expected);
    expect_same_state(mixed, expected_voices);

    std::vector<Voice> advanced = voices();
    // The three calls add up to 1 + 2999 + 3000 = 6000 updates, which must equal kFrames for the
    // states to be comparable.
    advance_voices(advanced, 1);
    advance_voices(advanced, kFrames / 2 - 1);
    advance_voices(advanced, kFrames - kFrames / 2);
    expect_same_state(advanced, expected_voices);
}

// Each edge row runs alone, so a failing Edge7 points to the row at index 7, and then all run
// together. Names become test names, so they must be unique and use only letters, digits and
// underscores.
std::vector<MixCase> mix_cases() {
    std::vector<MixCase> cases;
    for (size_t i = 0; i < kEdgeVoices.size(); ++i)
        cases.push_back({"Edge" + std::to_string(i), {kEdgeVoices[i]}});
    cases.push_back({"AllEdgeVoices", kEdgeVoices});
    cases.push_back({"Assorted14", assorted_voices(14, 1)});
    cases.push_back({"Assorted32", assorted_voices(32, 2)});
    cases.push_back({"Gated", assorted_voices(20, 3), false});
    // Loud voices in step saturate the sums.
    std::vector<VoiceSetup> loud(
        8, {kLoop, 0x0400, at(0x40), at(0x48), at(0x40), 0xFFF, 0, 0, 0, kStopped, 7});
    cases.push_back({"Saturating", loud});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixTest, ::testing::ValuesIn(mix_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pc::gf1
