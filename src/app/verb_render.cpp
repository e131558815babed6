#include <cstdio>
#include <memory>

#include "app/audio_resampler.h"
#include "app/frame_canvas.h"
#include "app/progress.h"
#include "app/show.h"
#include "app/verbs.h"
#include "app/video_encoder.h"
#include "app/wav_writer.h"
#include "pc/frame_png.h"

namespace app {

namespace {

// The VGA's frame rate in every mode the show uses: 25.175 MHz / (800 x 449).
constexpr int64_t kFrameRateNum = 25'175'000;
constexpr int64_t kFrameRateDen = 800 * 449;

struct Outputs {
    std::unique_ptr<VideoEncoder> video;
    WavWriter wav;
    std::optional<std::filesystem::path> frames_dir;
    uint64_t frames_written = 0;
    std::vector<uint8_t> canvas;
    std::vector<int16_t> sound;
    std::string error;

    bool write_sound() {
        if (sound.empty()) return true;
        bool ok = true;
        if (video && !video->write_audio(sound)) ok = false;
        if (wav.is_open() && !wav.write(sound)) ok = false;
        sound.clear();
        if (!ok) error = "cannot write the sound";
        return ok;
    }
};

bool open_outputs(const Options& o, Outputs& out) {
    if (o.frames_dir) {
        std::error_code ec;
        std::filesystem::create_directories(*o.frames_dir, ec);
        if (ec || !std::filesystem::is_directory(*o.frames_dir)) {
            out.error = "cannot create the frames directory " + o.frames_dir->string();
            return false;
        }
        out.frames_dir = o.frames_dir;
    }
    if (o.wav_out && !out.wav.open(*o.wav_out, AudioResampler::kRate)) {
        out.error = "cannot write " + o.wav_out->string();
        return false;
    }
    if (o.video_out) {
        out.video = std::make_unique<VideoEncoder>();
        if (!out.video->open(*o.video_out, kFrameRateNum, kFrameRateDen, AudioResampler::kRate)) {
            out.error = out.video->error();
            return false;
        }
    }
    return true;
}

bool write_frame(const pc::Frame& frame, Outputs& out) {
    if (out.frames_dir) {
        char name[32];
        std::snprintf(name, sizeof name, "frame%06llu.png",
                      static_cast<unsigned long long>(out.frames_written));
        if (!pc::write_png(display_frame(frame), *out.frames_dir / name)) {
            out.error = "cannot write " + (*out.frames_dir / name).string();
            return false;
        }
    }
    if (out.video) {
        scale_to_canvas(frame, VideoEncoder::kWidth, VideoEncoder::kHeight, out.canvas);
        if (!out.video->write_frame(out.canvas)) {
            out.error = out.video->error();
            return false;
        }
    }
    ++out.frames_written;
    return true;
}

}  // namespace

int render_show(const Options& options) {
    ShowSettings settings;
    if (!make_settings(options, settings)) return 1;
    Outputs out;
    if (!open_outputs(options, out)) {
        std::fprintf(stderr, "retrace: %s\n", out.error.c_str());
        discard_temporary_drive(settings);
        return 1;
    }

    Show show(settings);
    PresentRange range{options.from, options.to};
    Progress progress(options.from.value_or(RunPoint{Run::Main, 0}),
                      options.to.value_or(RunPoint{Run::Credits, kCreditsRunTicks}));
    std::unique_ptr<AudioResampler> resampler;
    pc::Ticks last_frame_time = 0;
    bool failed = false;

    bool pictures = options.frames_dir || options.video_out;
    bool sound = options.wav_out || options.video_out;
    show.set_pixel_demand(pictures ? wanted_from(options.from) : nothing_wanted);
    show.set_sample_demand(sound ? wanted_from(options.from) : nothing_wanted);
    show.set_frame_observer([&](const pc::Frame& frame, const RunPoint& point) {
        if (failed) return;
        if (range.reached_end(point)) {
            show.machine().request_stop();
            return;
        }
        if (!range.reached_start(point)) return;
        if (!resampler)
            resampler = std::make_unique<AudioResampler>(show.audio_source(), frame.time);
        last_frame_time = frame.time;
        progress.update(point);
        if (!write_frame(frame, out) || !out.write_sound()) {
            failed = true;
            show.machine().request_stop();
        }
    });
    show.set_audio_observer([&](const pc::AudioBlock& block) {
        if (resampler) resampler->feed(block, out.sound);
    });
    show.run();
    progress.finish();

    if (resampler && !failed) {
        // The sound ends with the last frame's period, so video and sound last as long.
        resampler->finish(last_frame_time + pc::kTicksPerSecond * kFrameRateDen / kFrameRateNum,
                          out.sound);
        if (!out.write_sound()) failed = true;
    }
    bool closed = out.wav.close();
    if (out.video && !out.video->close()) {
        if (!failed) out.error = out.video->error();
        closed = false;
    }
    discard_temporary_drive(settings);
    if (failed || !closed) {
        std::fprintf(stderr, "retrace: %s\n",
                     out.error.empty() ? "writing failed" : out.error.c_str());
        return 1;
    }
    if (out.frames_written == 0) {
        if (!report_host_failure(show))
            std::fprintf(stderr, "retrace: nothing was shown between the given points\n");
        return 1;
    }
    return 0;
}

}  // namespace app
