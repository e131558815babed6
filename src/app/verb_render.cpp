#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>

#include "app/output/audio_resampler.h"
#include "app/output/frame_canvas.h"
#include "app/output/output_files.h"
#include "app/output/png_frame_writer.h"
#include "app/output/video_encoder.h"
#include "app/output/wav_writer.h"
#include "app/progress.h"
#include "app/show.h"
#include "app/stop_signals.h"
#include "app/temporary_drive_guard.h"
#include "app/verbs.h"

namespace app {

namespace {

// The VGA's frame rate in every mode the show uses: 25.175 MHz / (800 x 449).
constexpr int64_t kFrameRateNum = 25'175'000;
constexpr int64_t kFrameRateDen = 800 * 449;
// One frame period: a whole number of ticks, since a tick divides the dot clock.
constexpr pc::Ticks kFramePeriod = pc::kTicksPerSecond / kFrameRateNum * kFrameRateDen;
static_assert(pc::kTicksPerSecond % kFrameRateNum == 0);

// Where sound and picture begin. From the start of the show, that is a whole number of frame
// periods before the first frame, at or before time 0, so nothing the host plays is cut; black
// lead-in frames in the video and the frames folder alike keep the picture on the sound's
// clock. From a chosen point it is the first frame shown.
pc::Ticks stream_origin(pc::Ticks first_frame, bool from_show_start) {
    if (!from_show_start || first_frame <= 0) return first_frame;
    pc::Ticks lead_frames = (first_frame + kFramePeriod - 1) / kFramePeriod;
    return first_frame - lead_frames * kFramePeriod;
}

// Split by whole periods of den samples so that the products stay far inside 64 bits.
pc::Ticks block_end(const pc::AudioBlock& block) {
    auto frames = pc::Ticks(block.samples.size() / size_t(std::max(block.channels, 1)));
    return block.start + frames / block.period_den * block.period_num +
           frames % block.period_den * block.period_num / block.period_den;
}

// The sound from blocks, made once the origin is known: blocks that come before it are held
// (only those that can still reach the origin), then fed.
class SoundTrack {
  public:
    explicit SoundTrack(int source) : source_(source) {}

    void add(const pc::AudioBlock& block, std::vector<int16_t>& out) {
        if (block.source != source_) return;
        if (resampler_)
            resampler_->feed(block, out);
        else
            held_.push_back(block);
    }

    // Nothing before `t` will be wanted: drops the held blocks that end before it.
    void forget_before(pc::Ticks t) {
        while (!held_.empty() && block_end(held_.front()) < t) held_.pop_front();
    }

    void start(pc::Ticks origin, std::vector<int16_t>& out) {
        resampler_ = std::make_unique<AudioResampler>(source_, origin);
        for (auto& block : held_) resampler_->feed(block, out);
        held_.clear();
    }

    bool started() const { return resampler_ != nullptr; }

    void finish(pc::Ticks until, std::vector<int16_t>& out) {
        if (resampler_) resampler_->finish(until, out);
    }

  private:
    int source_;
    std::unique_ptr<AudioResampler> resampler_;
    std::deque<pc::AudioBlock> held_;
};

// The folder a file is in, as a path that can be looked at.
std::filesystem::path folder_of(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// "" or which two outputs name one file: the second would be written over the first.
std::string clashing_outputs(const Options& o) {
    struct Named {
        const char* option;
        const std::optional<std::filesystem::path>& path;
    };
    const Named files[] = {{"--out", o.video_out}, {"--wav", o.wav_out}};
    auto clash = [](const char* a, const std::filesystem::path& pa, const char* b,
                    const std::filesystem::path& pb) {
        return std::string(a) + " " + pa.string() + " and " + b + " " + pb.string() +
               " name the same file";
    };
    if (o.video_out && o.wav_out && same_output(*o.video_out, *o.wav_out))
        return clash("--out", *o.video_out, "--wav", *o.wav_out);
    for (const Named& file : files)
        if (file.path && o.frames_dir &&
            (same_output(*file.path, *o.frames_dir) ||
             (same_output(folder_of(*file.path), *o.frames_dir) &&
              PngFrameWriter::is_frame_name(file.path->filename().string()))))
            return clash(file.option, *file.path, "--frames", *o.frames_dir);
    return {};
}

// Every output of one render, claimed before the show runs and removed again unless the
// render completes.
class RenderOutputs {
  public:
    bool open(const Options& o) {
        if (o.video_out) error_ = video_file_.claim(*o.video_out);
        if (error_.empty() && o.wav_out) error_ = wav_file_.claim(*o.wav_out);
        if (error_.empty() && o.frames_dir)
            error_ = frames_folder_.claim(*o.frames_dir, PngFrameWriter::is_frame_name);
        if (!error_.empty()) return false;
        if (o.wav_out && !wav_.open(wav_file_.descriptor(), AudioResampler::kRate, *o.wav_out))
            return fail(wav_.error());
        if (o.frames_dir)
            frames_ = std::make_unique<PngFrameWriter>(
                frames_folder_.writing_path(), PngFrameWriter::default_workers(), *o.frames_dir);
        if (o.video_out) {
            video_ = std::make_unique<VideoEncoder>();
            int stream_fd = video_file_.is_stream() ? video_file_.descriptor() : -1;
            if (!video_->open(video_file_.writing_path(), kFrameRateNum, kFrameRateDen,
                              AudioResampler::kRate, *o.video_out, stream_fd))
                return fail(video_->error());
        }
        return true;
    }

    void start(pc::Ticks origin) { origin_ = origin; }

    bool add_frame(const pc::Frame& frame) {
        if (frames_ && frames_shown_ == 0 && !add_lead_in(frame)) return fail(frames_->error());
        if (frames_ && !frames_->write(frame)) return fail(frames_->error());
        if (video_ && !add_video_frame(frame)) return fail(video_->error());
        ++frames_shown_;
        return true;
    }

    bool add_sound(std::vector<int16_t>& sound) {
        if (sound.empty()) return true;
        bool ok = true;
        if (video_ && !video_->write_audio(sound)) ok = fail(video_->error());
        if (wav_.is_open() && !wav_.write(sound)) ok = fail(wav_.error());
        sound.clear();
        return ok;
    }

    bool finish() {
        bool ok = true;
        if (frames_ && !frames_->finish()) ok = fail(frames_->error());
        if (wav_.is_open() && !wav_.finish()) ok = fail(wav_.error());
        if (video_ && !video_->close()) ok = fail(video_->error());
        // Once the first file is in place the others follow; a stop before that keeps none.
        if (!ok || stop_requested()) return false;
        if (std::string reason = video_file_.keep(); !reason.empty()) ok = fail(reason);
        if (std::string reason = wav_file_.keep(); !reason.empty()) ok = fail(reason);
        if (std::string reason = frames_folder_.keep(); !reason.empty()) ok = fail(reason);
        return ok;
    }

    // Stops every writer and removes what they were filling; what was there stays.
    void abandon() {
        if (frames_) frames_->abandon();
        if (video_) video_->abort();
        wav_.abandon();
        video_file_.discard();
        wav_file_.discard();
        frames_folder_.discard();
    }

    uint64_t frames_shown() const { return frames_shown_; }
    const std::string& error() const { return error_; }

  private:
    // The frame period from the origin that a frame's time falls in.
    uint64_t slot_of(const pc::Frame& frame) const {
        return uint64_t((frame.time - origin_ + kFramePeriod / 2) / kFramePeriod);
    }

    // Black frames for the periods before the first, as the video has, so that frame 0 of
    // the folder is sample 0 of the sound.
    bool add_lead_in(const pc::Frame& first) {
        pc::Frame black;
        black.width = kDisplayWidth;
        black.height = kDisplayHeight;
        black.rgb.assign(size_t(kDisplayWidth) * kDisplayHeight * 3, 0);
        for (uint64_t slot = 0; slot < slot_of(first); ++slot) {
            black.time = origin_ + pc::Ticks(slot) * kFramePeriod;
            if (!frames_->write(black)) return false;
        }
        return true;
    }

    // The frame goes in the slot its time falls in, so the picture stays on the sound's clock
    // even if a frame came late or early: a missed slot repeats the frame before.
    bool add_video_frame(const pc::Frame& frame) {
        uint64_t slot = slot_of(frame);
        if (slot < video_frames_) return true;
        for (; video_frames_ < slot; ++video_frames_)
            if (!video_->repeat_frame()) return false;
        ++video_frames_;
        return video_->write_frame(frame);
    }

    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = reason.empty() ? "writing failed" : reason;
        return false;
    }

    OutputFile video_file_, wav_file_;
    OutputFolder frames_folder_;
    std::unique_ptr<VideoEncoder> video_;
    std::unique_ptr<PngFrameWriter> frames_;
    WavWriter wav_;
    pc::Ticks origin_ = 0;
    uint64_t video_frames_ = 0;
    uint64_t frames_shown_ = 0;
    std::string error_;
};

}  // namespace

int render_show(const Options& options) {
    if (std::string clash = clashing_outputs(options); !clash.empty()) {
        std::fprintf(stderr, "retrace: %s\n", clash.c_str());
        return 2;
    }
    StopSignals signals;
    ShowSettings settings;
    if (!make_settings(options, settings)) return 1;
    TemporaryDriveGuard drive(settings);
    RenderOutputs out;
    if (!out.open(options)) {
        out.abandon();
        // A stop signal may end the wait for a FIFO's reader.
        if (signals.pending()) return signals.exit_code();
        std::fprintf(stderr, "retrace: %s\n", out.error().c_str());
        return 1;
    }
    Show show(settings);
    PresentRange range{options.from, options.to};
    Progress progress(options.from.value_or(RunPoint{Run::Main, 0}),
                      options.to.value_or(RunPoint{Run::Credits, kCreditsRunTicks}));
    SoundTrack track(show.audio_source());
    std::vector<int16_t> sound;
    pc::Ticks last_frame_time = 0;
    bool failed = false;

    bool pictures = options.frames_dir || options.video_out;
    bool sounds = options.wav_out || options.video_out;
    show.set_pixel_demand(pictures ? wanted_from(options.from) : nothing_wanted);
    show.set_sample_demand(sounds ? wanted_from(options.from) : nothing_wanted);
    show.set_frame_observer([&](const pc::Frame& frame, const RunPoint& point) {
        if (failed || signals.pending() || range.reached_end(point)) {
            show.machine().request_stop();
            return;
        }
        if (!range.reached_start(point)) {
            track.forget_before(frame.time);
            return;
        }
        if (!track.started()) {
            pc::Ticks origin = stream_origin(frame.time, !options.from);
            out.start(origin);
            track.start(origin, sound);
        }
        last_frame_time = frame.time;
        progress.update(point);
        // The sound first: ffmpeg wants some of each stream before it reads on.
        if (!out.add_sound(sound) || !out.add_frame(frame)) failed = true;
    });
    show.set_audio_observer([&](const pc::AudioBlock& block) { track.add(block, sound); });
    if (signals.pending() == 0) show.run();
    progress.finish(!failed && signals.pending() == 0 && track.started());

    if (!failed && signals.pending() == 0 && track.started()) {
        // The sound ends with the last frame's period, so video and sound last as long.
        track.finish(last_frame_time + kFramePeriod, sound);
        failed = !out.add_sound(sound);
    }
    bool shown = out.frames_shown() > 0;
    bool written = !failed && signals.pending() == 0 && shown && out.finish();
    if (!written) out.abandon();
    // A stop that came once the outputs were being put in place leaves them whole and kept,
    // and still ends the run as the signal asked.
    if (signals.pending()) return signals.exit_code();
    if (failed || (shown && !written)) {
        std::fprintf(stderr, "retrace: %s\n", out.error().c_str());
        return 1;
    }
    if (!shown) {
        if (!report_host_failure(show))
            std::fprintf(stderr, "retrace: nothing was shown between the given points\n");
        return 1;
    }
    return 0;
}

}  // namespace app
