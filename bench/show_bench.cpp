#include <benchmark/benchmark.h>

#include "app/show.h"

// Whole-show timing: how long the machine takes to run a stretch of the show headless, frames
// scanned out and sound made but not written anywhere. Reported per virtual second.
static void run_stretch(benchmark::State& state, app::Sound sound, app::RunPoint to) {
    uint64_t frames = 0;
    double virtual_seconds = 0;
    for (auto _ : state) {
        app::ShowSettings settings;
        settings.sound = sound;
        settings.drive_root = RETRACE_BENCH_DRIVE;
        app::Show show(settings);
        app::PresentRange range{std::nullopt, to};
        show.set_frame_observer([&](const pc::Frame&, const app::RunPoint& p) {
            ++frames;
            if (range.reached_end(p)) show.machine().request_stop();
        });
        show.set_audio_observer([](const pc::AudioBlock&) {});
        show.run();
        virtual_seconds += pc::to_seconds(show.machine().now());
    }
    state.counters["virtual_s_per_s"] =
        benchmark::Counter(virtual_seconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = double(frames) / double(state.iterations());
}

static void BM_ShowPartOneGus(benchmark::State& state) {
    run_stretch(state, app::Sound::Gus, {app::Run::Main, 4978});
}
static void BM_ShowPartOneLpt(benchmark::State& state) {
    run_stretch(state, app::Sound::Lpt, {app::Run::Main, 4978});
}
static void BM_ShowMainRunGus(benchmark::State& state) {
    run_stretch(state, app::Sound::Gus, {app::Run::Credits, 0});
}
BENCHMARK(BM_ShowPartOneGus)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ShowPartOneLpt)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ShowMainRunGus)->Unit(benchmark::kSecond)->Iterations(1);
