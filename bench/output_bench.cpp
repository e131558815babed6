#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/output/frame_canvas.h"
#include "app/output/png_frame_writer.h"
#include "app/output/video_encoder.h"
#include "app/show.h"

// How fast the headless outputs take frames, the machine left out: frames of a stretch of the
// show made once, then written as PNG files or piped at their native size to a running ffmpeg.
// Reported as frames a second and as a multiple of the show's own 70.086 frames a second.
// BM_VideoFramesFormer444 encodes the same frames as the video was made before it moved to
// 4:2:0 (960 x 720 at 4:4:4, silent sound of the same codec), to set today's speed against.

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

// The former video settings, with ffmpeg run here: the canvas on its input, the sound made
// inside it.
void BM_VideoFramesFormer444(benchmark::State& state) {
    const auto& frames = show_frames();
    auto dir = scratch("video444");
    std::filesystem::create_directories(dir);
    std::string command =
        "ffmpeg -nostdin -loglevel error -y -f rawvideo -pix_fmt rgb24 -s 320x400 -framerate "
        "25175000/359200 -probesize 32 -analyzeduration 0 -i pipe:0 -f lavfi -i "
        "anullsrc=r=44100:cl=stereo -map 0:v -map 1:a -shortest -vf "
        "scale=960:720:flags=neighbor:out_color_matrix=bt709:out_range=tv,format=yuv444p "
        "-c:v libx264 -preset ultrafast -x264-params cabac=1 -crf 16 -threads 8 -c:a aac "
        "-aac_coder fast -b:a 192k " +
        (dir / "bench.mp4").string();
    std::vector<uint8_t> canvas;
    uint64_t written = 0;
    auto began = WallClock::now();
    for (auto _ : state) {
        std::FILE* ffmpeg = popen(command.c_str(), "w");
        if (!ffmpeg) {
            state.SkipWithError("cannot run ffmpeg");
            break;
        }
        for (const auto& f : frames) {
            app::scale_to_canvas(f, 320, 400, canvas);
            std::fwrite(canvas.data(), 1, canvas.size(), ffmpeg);
        }
        if (pclose(ffmpeg) != 0) state.SkipWithError("ffmpeg failed");
        written += frames.size();
    }
    auto spent = WallClock::now() - began;
    std::filesystem::remove_all(dir);
    report(state, written, spent);
}

}  // namespace

BENCHMARK(BM_PngFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VideoFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_VideoFramesFormer444)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
