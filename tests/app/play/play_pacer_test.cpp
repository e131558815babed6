#include "app/play/play_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "support/case_name.h"

namespace app {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr pc::Ticks kFrameTicks = pc::kTicksPerDot * 800 * 449;
const double kShowHz = 1.0 / pc::to_seconds(kFrameTicks);

struct TestClock final : PlayClock {
    double t = 0;
    double now() const override { return t; }
};

// A sound device's thread: takes the queue 1024 samples at a time at 44100 Hz and plays each
// take until the next. Counts takes that find too little queued, and keeps the length of each
// stretch of sound that a pause or such a take ended.
class DrainingSound final : public SoundQueue {
  public:
    static constexpr uint32_t kTake = 1024;

    explicit DrainingSound(const TestClock& clock) : clock_(clock) {}

    void queue(const std::vector<int16_t>& interleaved) override {
        queued_ += interleaved.size() / 2;
    }
    Taken taken() override { return {taken_, playing_since_}; }
    uint32_t buffer_samples() const override { return kTake; }
    void pause(bool paused) override {
        if (paused && !paused_) end_stretch();
        paused_ = paused;
        if (!paused) next_take_ = std::max(next_take_, clock_.t);
    }

    double next_take() const { return paused_ ? kNever : next_take_; }
    void take(bool sound_complete) {
        uint64_t n = std::min<uint64_t>(kTake, queued_ - taken_);
        stretch_ += n;
        if (n < kTake && !sound_complete) {
            ++dry_takes;
            end_stretch();
        }
        playing_from_ = taken_;
        playing_count_ = n;
        playing_since_ = clock_.t;
        taken_ += n;
        next_take_ += double(kTake) / kRate;
    }
    // Seconds of the stream the speakers are sounding now.
    double heard() const {
        double into = std::min(double(playing_count_), (clock_.t - playing_since_) * kRate);
        return (double(playing_from_) + into) / kRate;
    }
    double queued_seconds() const { return double(queued_) / kRate; }

    int dry_takes = 0;
    std::vector<double> stretches;  // seconds

  private:
    void end_stretch() {
        if (stretch_ > 0) stretches.push_back(double(stretch_) / kRate);
        stretch_ = 0;
    }

    const TestClock& clock_;
    uint64_t queued_ = 0, taken_ = 0;
    uint64_t playing_from_ = 0, playing_count_ = 0, stretch_ = 0;
    double playing_since_ = 0;
    double next_take_ = 0;
    bool paused_ = true;
};

// A machine four times faster than real time (or slower for a stretch of the show), a display
// at `display_hz` whose present waits for its next refresh, and the sound device, all on the
// test's clock.
class PlaySimulation {
  public:
    PlaySimulation(double display_hz, double show_seconds)
        : display_hz_(display_hz),
          frames_total_(uint64_t(show_seconds * kShowHz)),
          sound_(clock_),
          pacer_(sound_, clock_) {}

    // The machine makes `speed` seconds of show a second until `until` seconds of show.
    void slow_down(double speed, double until = kNever) {
        slow_speed_ = speed;
        slow_until_ = until;
    }
    // Worst lead from `seconds` of show made on.
    void watch_lead_from(double seconds) { watch_lead_from_ = seconds; }

    void pause_between(double from, double to) {
        pause_from_ = from;
        pause_to_ = to;
        paused_for_ = to - from;
    }

    void run() {
        while (!done_ && clock_.t < 1000) {
            double next = std::min({machine_at_, display_at_, sound_.next_take()});
            clock_.t = next;
            if (next == sound_.next_take()) {
                // The take before a pause may still come while it begins.
                if (clock_.t >= pause_from_ + 1.0 / 30 && clock_.t < pause_to_)
                    ++takes_while_paused_;
                sound_.take(machine_finished_);
            } else if (next == machine_at_)
                machine_step();
            else
                display_step();
        }
    }

    int dry_takes() const { return sound_.dry_takes; }
    const std::vector<double>& stretches() const { return sound_.stretches; }
    int takes_while_paused() const { return takes_while_paused_; }
    uint64_t frames_shown() const { return frames_shown_; }
    uint64_t stale_frames() const { return stale_frames_; }
    double worst_lead() const { return worst_lead_; }
    double new_frames_per_refresh() const {
        return double(frames_shown_ - 1) / ((last_shown_at_ - first_shown_at_) * display_hz_);
    }
    bool showed_last_frame() const { return last_shown_ + 1 == frames_total_; }
    // Seconds of show per second of real time, over the span frames were shown, pause excluded.
    double speed() const {
        double real = last_shown_at_ - first_shown_at_ - paused_for_;
        return double(last_shown_ - first_shown_) / kShowHz / real;
    }

  private:
    static constexpr double kFastSpeed = 4;
    static constexpr double kIdlePoll = 0.002;

    void machine_step() {
        double wait = pacer_.wait_before_running();
        if (double(made_) / kShowHz >= watch_lead_from_)
            worst_lead_ = std::max(worst_lead_, sound_.queued_seconds() - sound_.heard());
        if (wait > 0) {
            machine_at_ = clock_.t + std::max(wait, 1e-4);
            return;
        }
        pc::Frame frame;
        frame.time = pc::Ticks(made_) * kFrameTicks;
        frame.number = made_;
        frame.width = frame.height = 1;
        frame.rgb.assign(3, uint8_t(made_));
        pacer_.add_frame(frame);
        ++made_;
        pacer_.add_sound(
            std::vector<int16_t>(2 * (samples_through(made_) - samples_through(made_ - 1))));
        if (made_ == frames_total_) {
            pacer_.finish();
            machine_finished_ = true;
            machine_at_ = kNever;
        } else {
            bool slow = double(made_) / kShowHz < slow_until_;
            machine_at_ = clock_.t + 1 / (kShowHz * (slow ? slow_speed_ : kFastSpeed));
        }
    }

    void display_step() {
        if (clock_.t >= pause_from_ && clock_.t < pause_to_) pacer_.set_paused(true);
        if (clock_.t >= pause_to_) pacer_.set_paused(false);
        done_ = pacer_.done();
        if (!pacer_.take_frame(shown_)) {
            display_at_ = clock_.t + kIdlePoll;
            return;
        }
        // The newest frame the machine had made whose time the speakers have reached.
        uint64_t due = std::min<uint64_t>(made_ - 1, uint64_t(sound_.heard() * kShowHz + 1e-9));
        if (shown_.number != due || shown_.rgb[0] != uint8_t(due)) ++stale_frames_;
        if (frames_shown_++ == 0) {
            first_shown_ = shown_.number;
            first_shown_at_ = clock_.t;
        }
        last_shown_ = shown_.number;
        last_shown_at_ = clock_.t;
        // Present waits for the next refresh.
        display_at_ = (std::floor(clock_.t * display_hz_ + 1e-6) + 1) / display_hz_;
    }

    // Stereo samples of the show's sound up to frame `n`'s time.
    static uint64_t samples_through(uint64_t n) {
        return uint64_t(double(n) * SoundQueue::kRate / kShowHz);
    }

    double display_hz_;
    uint64_t frames_total_;
    TestClock clock_;
    DrainingSound sound_;
    PlayPacer pacer_;
    double pause_from_ = kNever, pause_to_ = kNever, paused_for_ = 0;
    double slow_speed_ = kFastSpeed, slow_until_ = 0;
    double watch_lead_from_ = 0;
    int takes_while_paused_ = 0;

    uint64_t made_ = 0;
    bool machine_finished_ = false;
    double machine_at_ = 0, display_at_ = 0;
    bool done_ = false;

    pc::Frame shown_;
    uint64_t frames_shown_ = 0, stale_frames_ = 0;
    uint64_t first_shown_ = 0, last_shown_ = 0;
    double first_shown_at_ = 0, last_shown_at_ = 0;
    double worst_lead_ = 0;
};

class PlayPacerOnDisplay : public testing::TestWithParam<double> {};

TEST_P(PlayPacerOnDisplay, KeepsRealTimeWithUnbrokenSoundAndTheNewestFrame) {
    PlaySimulation play(GetParam(), 20);
    play.run();
    EXPECT_NEAR(play.speed(), 1.0, 0.005);
    EXPECT_EQ(play.dry_takes(), 0);
    EXPECT_EQ(play.stale_frames(), 0u);
    EXPECT_TRUE(play.showed_last_frame());
    EXPECT_LT(play.worst_lead(), PlayPacer::kLeadSeconds + 2 / kShowHz);
    // Every refresh where a new frame has come shows it: each one at 60 Hz, about every
    // other one at 144 Hz.
    EXPECT_NEAR(play.new_frames_per_refresh(), std::min(1.0, kShowHz / GetParam()), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rates, PlayPacerOnDisplay, testing::Values(60.0, 70.086, 144.0),
                         support::CaseName{});

TEST(PlayPacer, PauseHoldsPictureAndSoundTogether) {
    PlaySimulation play(60, 8);
    play.pause_between(3.0, 4.5);
    play.run();
    EXPECT_NEAR(play.speed(), 1.0, 0.005);
    EXPECT_EQ(play.dry_takes(), 0);
    EXPECT_EQ(play.stale_frames(), 0u);
    EXPECT_TRUE(play.showed_last_frame());
}

// A machine that makes only part of a second of show each second.
class PlayPacerOnSlowMachine : public testing::TestWithParam<double> {};

TEST_P(PlayPacerOnSlowMachine, SoundComesInLongWholeStretchesWithThePictureOnIt) {
    constexpr double kShowSeconds = 20;
    PlaySimulation play(60, kShowSeconds);
    play.slow_down(GetParam());
    play.run();
    // The clock stops between two takes, never inside one.
    EXPECT_EQ(play.dry_takes(), 0);
    ASSERT_FALSE(play.stretches().empty());
    EXPECT_LE(double(play.stretches().size()), kShowSeconds / 2);
    EXPECT_GE(*std::min_element(play.stretches().begin(), play.stretches().end()), 0.5);
    EXPECT_EQ(play.stale_frames(), 0u);
    EXPECT_TRUE(play.showed_last_frame());
}

INSTANTIATE_TEST_SUITE_P(Speeds, PlayPacerOnSlowMachine, testing::Values(0.8, 0.5, 0.3),
                         support::CaseName{});

TEST(PlayPacer, LeadGoesBackToNormalOnceTheMachineKeepsUpAgain) {
    PlaySimulation play(60, 16);
    play.slow_down(0.5, 6);
    play.watch_lead_from(10);
    play.run();
    EXPECT_LT(play.worst_lead(), PlayPacer::kLeadSeconds + 2 / kShowHz);
    EXPECT_EQ(play.dry_takes(), 0);
    EXPECT_EQ(play.stale_frames(), 0u);
    EXPECT_TRUE(play.showed_last_frame());
}

// A pause while a slow machine builds its lead, while the sound plays, and from just before
// the sound would run dry into the refill: the sound stays off while paused, and going on
// never starts the clock before the lead is there.
struct PauseWindow {
    double from, to;
};

class PlayPacerPausedOnSlowMachine : public testing::TestWithParam<PauseWindow> {};

TEST_P(PlayPacerPausedOnSlowMachine, PauseAndRefillLeaveTheClockToEachOther) {
    PlaySimulation play(60, 12);
    play.slow_down(0.5);
    play.pause_between(GetParam().from, GetParam().to);
    play.run();
    EXPECT_EQ(play.takes_while_paused(), 0);
    EXPECT_EQ(play.dry_takes(), 0);
    EXPECT_EQ(play.stale_frames(), 0u);
    EXPECT_TRUE(play.showed_last_frame());
}

INSTANTIATE_TEST_SUITE_P(Windows, PlayPacerPausedOnSlowMachine,
                         testing::Values(PauseWindow{1.0, 2.0}, PauseWindow{4.0, 5.0},
                                         PauseWindow{5.5, 7.0}),
                         support::NumberedCaseName{});

TEST(SilentSound, TakesByTheClockAndLosesTimeWithNothingQueued) {
    TestClock clock;
    SilentSound sound(clock);
    sound.queue(std::vector<int16_t>(2 * 44100));
    clock.t = 1;
    EXPECT_EQ(sound.taken().samples, 0u);  // it starts paused
    sound.pause(false);
    clock.t = 1.5;
    EXPECT_EQ(sound.taken().samples, 22050u);
    sound.pause(true);
    clock.t = 9;
    EXPECT_EQ(sound.taken().samples, 22050u);
    sound.pause(false);
    clock.t = 11;
    EXPECT_EQ(sound.taken().samples, 44100u);
    sound.queue(std::vector<int16_t>(2 * 4410));
    clock.t = 11.05;
    EXPECT_EQ(sound.taken().samples, 44100u + 2205u);
}

}  // namespace
}  // namespace app
