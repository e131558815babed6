#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "pc/gf1/control.h"
#include "pc/gf1/dram.h"
#include "pc/gf1/mixer.h"
#include "pc/gf1/voice.h"

namespace {

constexpr int kFramesPerIteration = 1024;

// Voices as a module player leaves them: looping 8-bit samples at assorted pitches, volumes
// and pans, a third of them 16-bit, and every voice ramping back and forth.
std::vector<pc::gf1::Voice> busy_voices(int count) {
    using namespace pc::gf1::control_bits;
    std::vector<pc::gf1::Voice> voices(static_cast<size_t>(count));
    for (int v = 0; v < count; ++v) {
        pc::gf1::Voice& voice = voices[size_t(v)];
        uint32_t start = uint32_t(v) * 0x2000;
        voice.start = start << 9;
        voice.end = (start + 0x1800) << 9;
        voice.current = voice.start;
        voice.frequency = uint16_t(0x0180 + v * 37);
        voice.control = uint8_t(kLoop | (v % 3 == 0 ? kSixteenBit : 0));
        voice.pan = uint8_t(v % 16);
        voice.volume.volume = uint16_t(0xC00 + v * 16);
        voice.volume.ramp_start = 0xB0;
        voice.volume.ramp_end = 0xF0;
        voice.volume.rate = 0x41;
        voice.volume.control = kLoop | kBidirectional;
    }
    return voices;
}

void fill_dram(pc::gf1::Dram& dram) {
    for (uint32_t a = 0; a < pc::gf1::Dram::kSize; ++a) dram.write8(a, uint8_t(a * 7 + (a >> 8)));
}

// Output samples per second: the card needs 44100 at 14 voices, 19294 at 32.
void mix_frames(benchmark::State& state, std::vector<pc::gf1::Voice> voices) {
    pc::gf1::Dram dram;
    fill_dram(dram);
    std::vector<int16_t> out(2 * kFramesPerIteration);
    for (auto _ : state) {
        pc::gf1::mix(voices, dram, true, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
}

void BM_Gf1Mix(benchmark::State& state) {
    mix_frames(state, busy_voices(int(state.range(0))));
}
BENCHMARK(BM_Gf1Mix)->Arg(14)->Arg(32);

// The same voices between notes: no ramp running.
void BM_Gf1MixSteady(benchmark::State& state) {
    std::vector<pc::gf1::Voice> voices = busy_voices(int(state.range(0)));
    for (pc::gf1::Voice& voice : voices) voice.volume.control = pc::gf1::control_bits::kStopped;
    mix_frames(state, voices);
}
BENCHMARK(BM_Gf1MixSteady)->Arg(14)->Arg(32);

// Running the voices through samples that nobody takes: items are output samples skipped.
void BM_Gf1Advance(benchmark::State& state) {
    std::vector<pc::gf1::Voice> voices = busy_voices(int(state.range(0)));
    for (auto _ : state) {
        pc::gf1::advance_voices(voices, kFramesPerIteration);
        benchmark::DoNotOptimize(voices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
}
BENCHMARK(BM_Gf1Advance)->Arg(14)->Arg(32);

}  // namespace
