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
// clock (1.000 is real time) and the times the sound ran dry after the start. The slow runs
// give each frame a fixed cost instead, for a machine at 0.8 or 0.5 of real time, and report
// how often the clock stood still and the shortest stretch of sound between two such stops.
namespace {

using WallClock = std::chrono::steady_clock;

constexpr double kDisplayHz = 60;
constexpr double kShowHz = 25'175'000.0 / (800 * 449);

struct SimulatedClock final : app::PlayClock {
    double t = 0;
    double now() const override { return t; }
};

class PacedRun {
  public:
    // With `speed` above 0 every frame costs the machine 1 / speed of its period, whatever the
    // host's own work took.
    explicit PacedRun(double speed = 0)
        : frame_cost_(speed > 0 ? 1 / (kShowHz * speed) : 0),
          sound_(clock_),
          pacer_(sound_, clock_) {}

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
            if (frame_cost_ > 0) advance_to(clock_.t + frame_cost_);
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
    int stops() const { return stops_; }
    double shortest_stretch() const { return shortest_stretch_; }
    uint64_t frames_shown() const { return frames_shown_; }

  private:
    // The machine's work between two calls of an observer is simulated time too.
    void work_resumes() { work_from_ = WallClock::now(); }
    void work_done() {
        auto now = WallClock::now();
        if (frame_cost_ == 0)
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
            note_stretch();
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

    // A refresh at which the show's clock stood still ends a stretch of sound.
    void note_stretch() {
        double heard = pacer_.position();
        bool still = !finished_ && heard > 0 && heard == heard_before_;
        if (still && !still_) {
            ++stops_;
            shortest_stretch_ = std::min(shortest_stretch_, heard - stretch_from_);
        }
        if (!still && still_) stretch_from_ = heard_before_;
        still_ = still;
        heard_before_ = heard;
    }

    void note_shown() {
        if (frames_shown_++ == 0) {
            first_shown_time_ = shown_.time;
            first_shown_at_ = clock_.t;
        }
        last_shown_time_ = shown_.time;
        last_shown_at_ = clock_.t;
    }

    double frame_cost_;
    SimulatedClock clock_;
    app::SilentSound sound_;
    app::PlayPacer pacer_;
    std::unique_ptr<app::AudioResampler> resampler_;
    std::vector<int16_t> samples_;
    uint64_t queued_ = 0;
    bool finished_ = false;
    bool dry_ = false;
    int underruns_ = 0;
    int stops_ = 0;
    bool still_ = false;
    double heard_before_ = 0, stretch_from_ = 0, shortest_stretch_ = 1e9;
    WallClock::time_point work_from_;
    double next_refresh_ = 0;
    pc::Frame shown_;
    uint64_t frames_shown_ = 0;
    pc::Ticks first_shown_time_ = 0, last_shown_time_ = 0;
    double first_shown_at_ = 0, last_shown_at_ = 0;
};

// main:250 to main:1500, some 18 s of the show, through the pacer.
void play_stretch(PacedRun& run) {
    app::ShowSettings settings;
    settings.drive_root = RETRACE_BENCH_DRIVE;
    app::Show show(settings);
    app::PresentRange range{app::RunPoint{app::Run::Main, 250},
                            app::RunPoint{app::Run::Main, 1500}};
    show.set_pixel_demand(app::wanted_from(range.from));
    show.set_sample_demand(app::wanted_from(range.from));
    run.play(show, range);
}

void BM_PlayPacedOn60Hz(benchmark::State& state) {
    for (auto _ : state) {
        PacedRun run;
        play_stretch(run);
        state.counters["speed_ratio"] = run.speed();
        state.counters["underruns"] = run.underruns();
        state.counters["frames_shown"] = double(run.frames_shown());
        state.counters["simulated_s"] = run.simulated_seconds();
    }
}

}  // namespace

// A machine at state.range(0) tenths of real time.
void BM_PlayPacedOnSlowMachine(benchmark::State& state) {
    double speed = double(state.range(0)) / 10;
    for (auto _ : state) {
        PacedRun run(speed);
        play_stretch(run);
        state.counters["speed_ratio"] = run.speed();
        state.counters["underruns"] = run.underruns();
        state.counters["clock_stops"] = run.stops();
        state.counters["shortest_stretch_s"] = run.stops() ? run.shortest_stretch() : 0;
        state.counters["simulated_s"] = run.simulated_seconds();
    }
}

BENCHMARK(BM_PlayPacedOn60Hz)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PlayPacedOnSlowMachine)->Arg(8)->Arg(5)->Unit(benchmark::kSecond)->Iterations(1);
