#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/output/audio_resampler.h"
#include "app/play/play_pacer.h"
#include "app/show.h"

// Play's pacing with the real machine: a stretch of the show goes through the pacer against a
// simulated 60 Hz display and a sound device that takes its samples at 44100 Hz. The
// simulated clock moves by the machine's own work time and jumps over every wait, so the run
// takes only as long as the machine needs. Reports the show's speed against the simulated
// clock (1.000 is real time) and the times the sound ran dry after the start.
namespace {

using WallClock = std::chrono::steady_clock;

constexpr double kDisplayHz = 60;

struct SimulatedClock final : app::PlayClock {
    double t = 0;
    double now() const override { return t; }
};

class PacedRun {
  public:
    PacedRun() : sound_(clock_), pacer_(sound_, clock_) {}

    void play(app::Show& show, const app::PresentRange& range) {
        show.set_audio_observer([&](const pc::AudioBlock& block) {
            work_done();
            if (!resampler_) return;
            resampler_->feed(block, samples_);
            hand_sound();
            work_resumes();
        });
        show.set_frame_observer([&](const pc::Frame& frame, const app::RunPoint& point) {
            work_done();
            if (range.reached_end(point)) return show.machine().request_stop();
            if (!range.reached_start(point)) return work_resumes();
            if (!resampler_)
                resampler_ = std::make_unique<app::AudioResampler>(show.audio_source(), frame.time);
            pacer_.add_frame(frame);
            while (double wait = pacer_.wait_before_running())
                advance_to(clock_.t + std::max(wait, 1e-4));  // as a thread naps
            work_resumes();
        });
        work_resumes();
        show.run();
        work_done();
        if (resampler_) resampler_->finish(show.machine().now(), samples_);
        hand_sound();
        pacer_.finish();
        finished_ = true;
        while (!pacer_.done()) advance_to(next_refresh_);
    }

    double speed() const {
        double simulated = last_shown_at_ - first_shown_at_;
        return simulated > 0 ? pc::to_seconds(last_shown_time_ - first_shown_time_) / simulated : 0;
    }
    double simulated_seconds() const { return clock_.t; }
    int underruns() const { return underruns_; }
    uint64_t frames_shown() const { return frames_shown_; }

  private:
    // The machine's work between two calls of an observer is simulated time too.
    void work_resumes() { work_from_ = WallClock::now(); }
    void work_done() {
        auto now = WallClock::now();
        advance_to(clock_.t + std::chrono::duration<double>(now - work_from_).count());
        work_from_ = now;
    }

    void hand_sound() {
        queued_ += samples_.size() / 2;
        pacer_.add_sound(samples_);
        samples_.clear();
    }

    // Moves the clock on, the display taking a frame at each refresh on the way.
    void advance_to(double t) {
        while (next_refresh_ <= t) {
            clock_.t = next_refresh_;
            note_dry_sound();
            if (pacer_.take_frame(shown_)) note_shown();
            next_refresh_ += 1 / kDisplayHz;
        }
        clock_.t = t;
        note_dry_sound();
    }

    void note_dry_sound() {
        bool dry = !finished_ && sound_.taken().samples >= queued_ && pacer_.position() > 0;
        if (dry && !dry_) ++underruns_;
        dry_ = dry;
    }

    void note_shown() {
        if (frames_shown_++ == 0) {
            first_shown_time_ = shown_.time;
            first_shown_at_ = clock_.t;
        }
        last_shown_time_ = shown_.time;
        last_shown_at_ = clock_.t;
    }

    SimulatedClock clock_;
    app::SilentSound sound_;
    app::PlayPacer pacer_;
    std::unique_ptr<app::AudioResampler> resampler_;
    std::vector<int16_t> samples_;
    uint64_t queued_ = 0;
    bool finished_ = false;
    bool dry_ = false;
    int underruns_ = 0;
    WallClock::time_point work_from_;
    double next_refresh_ = 0;
    pc::Frame shown_;
    uint64_t frames_shown_ = 0;
    pc::Ticks first_shown_time_ = 0, last_shown_time_ = 0;
    double first_shown_at_ = 0, last_shown_at_ = 0;
};

void BM_PlayPacedOn60Hz(benchmark::State& state) {
    for (auto _ : state) {
        app::ShowSettings settings;
        settings.drive_root = RETRACE_BENCH_DRIVE;
        app::Show show(settings);
        app::PresentRange range{app::RunPoint{app::Run::Main, 250},
                                app::RunPoint{app::Run::Main, 1500}};
        show.set_pixel_demand(app::wanted_from(range.from));
        show.set_sample_demand(app::wanted_from(range.from));
        PacedRun run;
        run.play(show, range);
        state.counters["speed_ratio"] = run.speed();
        state.counters["underruns"] = run.underruns();
        state.counters["frames_shown"] = double(run.frames_shown());
        state.counters["simulated_s"] = run.simulated_seconds();
    }
}

}  // namespace

BENCHMARK(BM_PlayPacedOn60Hz)->Unit(benchmark::kSecond)->Iterations(1);
