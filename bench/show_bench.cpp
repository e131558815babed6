#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "app/show.h"

// Whole-show timing: how fast the machine runs the show headless, in virtual seconds per
// second, over the whole show (to credits:5950, as a render to the end) and over each part.
// Outputs are made as a verb would ask for them but written nowhere: everything (a video
// render), the sound only (a WAV render), or nothing (the run-up to --from or to a shot).
namespace {

using WallClock = std::chrono::steady_clock;

struct Stretch {
    const char* name;
    app::RunPoint from;
    app::RunPoint to;
};

constexpr std::array<Stretch, 5> kStretches{{
    {"part1", {app::Run::Main, 250}, {app::Run::Main, 4978}},
    {"part2", {app::Run::Main, 5130}, {app::Run::Main, 7735}},
    {"part3", {app::Run::Main, 8135}, {app::Run::Main, 12610}},
    {"part4", {app::Run::Main, 13010}, {app::Run::Main, 18024}},
    {"credits", {app::Run::Credits, 400}, {app::Run::Credits, 5950}},
}};
constexpr app::RunPoint kShowEnd{app::Run::Credits, 5950};

enum class Outputs { Everything, SoundOnly, Nothing };

// Virtual and wall time at the first frames at or after two points.
struct Span {
    pc::Ticks virtual_from = -1, virtual_to = -1;
    WallClock::time_point wall_from, wall_to;

    void mark(const Stretch& s, const app::RunPoint& p, pc::Ticks t, WallClock::time_point now) {
        if (virtual_from < 0 && !app::before(p, s.from)) {
            virtual_from = t;
            wall_from = now;
        }
        if (virtual_to < 0 && !app::before(p, s.to)) {
            virtual_to = t;
            wall_to = now;
        }
    }
    double speed() const {
        double wall = std::chrono::duration<double>(wall_to - wall_from).count();
        return wall > 0 ? pc::to_seconds(virtual_to - virtual_from) / wall : 0;
    }
};

void run_show(benchmark::State& state, app::Sound sound, Outputs outputs) {
    std::array<Span, kStretches.size()> spans{};
    double virtual_seconds = 0, wall_seconds = 0;
    for (auto _ : state) {
        app::ShowSettings settings;
        settings.sound = sound;
        settings.drive_root = RETRACE_BENCH_DRIVE;
        app::Show show(settings);
        if (outputs != Outputs::Everything) show.set_pixel_demand(app::nothing_wanted);
        if (outputs == Outputs::Nothing) show.set_sample_demand(app::nothing_wanted);
        spans = {};
        show.set_frame_observer([&](const pc::Frame& frame, const app::RunPoint& p) {
            auto now = WallClock::now();
            for (size_t i = 0; i < kStretches.size(); ++i)
                spans[i].mark(kStretches[i], p, frame.time, now);
            if (!app::before(p, kShowEnd)) show.machine().request_stop();
        });
        show.set_audio_observer([](const pc::AudioBlock&) {});
        auto start = WallClock::now();
        show.run();
        wall_seconds += std::chrono::duration<double>(WallClock::now() - start).count();
        virtual_seconds += pc::to_seconds(show.machine().now());
    }
    state.counters["show"] = virtual_seconds / wall_seconds;
    for (size_t i = 0; i < kStretches.size(); ++i)
        state.counters[kStretches[i].name] = spans[i].speed();
}

void BM_Show(benchmark::State& state) {
    auto sound = state.range(0) ? app::Sound::Lpt : app::Sound::Gus;
    auto outputs = Outputs(state.range(1));
    const char* made[] = {"pictures and sound", "sound only", "nothing"};
    state.SetLabel(std::string(state.range(0) ? "lpt, " : "gus, ") + made[state.range(1)]);
    run_show(state, sound, outputs);
}

}  // namespace

// Counters: virtual seconds per second over the whole show and over each stretch.
BENCHMARK(BM_Show)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->ArgNames({"lpt", "outputs"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
