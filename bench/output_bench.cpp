#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/output/png_frame_writer.h"
#include "app/output/video_encoder.h"
#include "app/show.h"

// How fast the headless outputs take frames, the machine left out: frames of a stretch of the
// show made once, then written as PNG files or piped at their native size to a running ffmpeg.
// Reported as frames a second and as a multiple of the show's own 70.086 frames a second.

namespace {

constexpr double kShowFramesPerSecond = 25'175'000.0 / (800 * 449);

// Frames of part one's sphere over the grid: full-screen motion in many colours.
const std::vector<pc::Frame>& show_frames() {
    static const std::vector<pc::Frame> frames = [] {
        std::vector<pc::Frame> taken;
        app::ShowSettings settings;
        settings.drive_root = RETRACE_BENCH_DRIVE;
        app::Show show(settings);
        app::PresentRange range{app::RunPoint{app::Run::Main, 1100},
                                app::RunPoint{app::Run::Main, 1400}};
        show.set_frame_observer([&](const pc::Frame& f, const app::RunPoint& p) {
            if (range.reached_end(p)) return show.machine().request_stop();
            if (range.reached_start(p)) taken.push_back(f);
        });
        show.run();
        return taken;
    }();
    return frames;
}

std::filesystem::path scratch(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("retrace_bench_") + name + "_" + std::to_string(getpid()));
}

using WallClock = std::chrono::steady_clock;

// Real time, since the work is on other threads and in ffmpeg.
void report(benchmark::State& state, uint64_t frames, WallClock::duration spent) {
    double rate = double(frames) / std::chrono::duration<double>(spent).count();
    state.counters["frames_per_s"] = rate;
    state.counters["x_real_time"] = rate / kShowFramesPerSecond;
}

void BM_PngFrames(benchmark::State& state) {
    const auto& frames = show_frames();
    auto dir = scratch("png");
    std::filesystem::create_directories(dir);
    uint64_t written = 0;
    auto began = WallClock::now();
    for (auto _ : state) {
        app::PngFrameWriter writer(dir);
        for (const auto& f : frames) writer.write(f);
        if (!writer.finish()) state.SkipWithError(writer.error().c_str());
        written += frames.size();
    }
    auto spent = WallClock::now() - began;
    std::filesystem::remove_all(dir);
    report(state, written, spent);
}

void BM_VideoFrames(benchmark::State& state) {
    const auto& frames = show_frames();
    auto dir = scratch("video");
    std::filesystem::create_directories(dir);
    // One frame period of silence at 44.1 kHz, as the show's sound would come.
    std::vector<int16_t> sound(size_t(44100 / kShowFramesPerSecond) * 2, 0);
    uint64_t written = 0;
    auto began = WallClock::now();
    for (auto _ : state) {
        app::VideoEncoder video;
        if (!video.open(dir / "bench.mp4", 25'175'000, 800 * 449, 44100)) {
            state.SkipWithError(video.error().c_str());
            break;
        }
        for (const auto& f : frames) video.write_audio(sound), video.write_frame(f);
        if (!video.close()) state.SkipWithError(video.error().c_str());
        written += frames.size();
    }
    auto spent = WallClock::now() - began;
    std::filesystem::remove_all(dir);
    report(state, written, spent);
}

}  // namespace

BENCHMARK(BM_PngFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VideoFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
