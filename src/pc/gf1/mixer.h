#pragma once
#include <cstdint>
#include <span>

#include "pc/gf1/dram.h"
#include "pc/gf1/voice.h"

namespace pc::gf1 {

// Linear gain of a 12-bit logarithmic volume E:M, as (256 + M) * 2^E / 2^24, in units of
// 2^-24: FFFh is 0.998, each exponent step 6.02 dB, linear within it. Volume 0 is silence.
int32_t volume_gain(uint16_t volume);
inline constexpr int kGainShift = 24;

// How far pan position p (0 left .. 15 right) lowers the left channel's volume, in volume
// units; the right channel is lowered by the entry for 15 - p. The steps follow the constant
// power law sqrt((15 - p) / 15), and 15 mutes the far side.
uint16_t pan_attenuation(uint8_t pan);

// Mixes out.size() / 2 stereo output samples (left, right interleaved): for each, every voice
// presents its sample at its volume through its pan position, the sum saturates to 16 bits,
// then every voice takes its update. With the output gated off the voices still run and
// zeros come out.
void mix(std::span<Voice> voices, const Dram& dram, bool audible, std::span<int16_t> out);

// Runs the voices through `updates` output samples without producing them: every voice ends
// where mixing would have left it.
void advance_voices(std::span<Voice> voices, int64_t updates);

}  // namespace pc::gf1
