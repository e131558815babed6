#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/output/audio_resampler.h"
#include "pc/gf1/audio_output.h"

namespace {

// About one frame's worth of the card's output, as the card hands it over.
constexpr int kFramesPerBlock = 441;

// The card at `voices` active voices: stereo blocks laid end to end on its own clock.
void BM_ResampleCard(benchmark::State& state) {
    pc::gf1::SampleClock clock = pc::gf1::SampleClock::for_voices(0, int(state.range(0)));
    pc::AudioBlock block;
    block.source = 1;
    block.channels = 2;
    block.period_num = clock.period_num;
    block.period_den = clock.period_den;
    block.samples.resize(2 * kFramesPerBlock);
    for (size_t i = 0; i < block.samples.size(); ++i) block.samples[i] = int16_t(i * 613 % 20000);
    app::AudioResampler resampler(1, 0);
    std::vector<int16_t> out;
    int64_t first = 0;
    for (auto _ : state) {
        block.start = clock.time_of(first);
        first += kFramesPerBlock;
        out.clear();
        resampler.feed(block, out);
        benchmark::DoNotOptimize(out.data());
    }
    // Input samples per second: the show needs 30870 a second at 20 voices.
    state.SetItemsProcessed(state.iterations() * kFramesPerBlock);
}
// At 20 voices (30870 Hz) the show's own rate; at 14 voices the card runs at 44100 Hz.
BENCHMARK(BM_ResampleCard)->Arg(20)->Arg(14);

}  // namespace
