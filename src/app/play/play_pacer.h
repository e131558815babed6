#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "app/play/play_lead.h"
#include "pc/sinks.h"

namespace app {

// Seconds from any fixed point; never goes back.
class PlayClock {
  public:
    virtual ~PlayClock() = default;
    virtual double now() const = 0;
};

// The system's monotonic clock.
class SteadyClock final : public PlayClock {
  public:
    double now() const override;
};

// A device that takes queued 44100 Hz stereo samples at its own pace. It starts paused.
class SoundQueue {
  public:
    static constexpr int kRate = 44100;

    virtual ~SoundQueue() = default;
    // The stereo samples the device has taken from the queue so far, and when it last took.
    struct Taken {
        uint64_t samples = 0;
        double at = 0;
    };

    virtual void queue(const std::vector<int16_t>& interleaved) = 0;
    virtual Taken taken() = 0;
    // Samples the device takes at a time and plays until it takes again.
    virtual uint32_t buffer_samples() const = 0;
    virtual void pause(bool paused) = 0;
};

// Stands in for a sound device that could not be opened: takes the samples at 44100 Hz by the
// clock, so the show keeps the same pace in silence.
class SilentSound final : public SoundQueue {
  public:
    explicit SilentSound(const PlayClock& clock) : clock_(clock) {}

    void queue(const std::vector<int16_t>& interleaved) override;
    Taken taken() override;
    uint32_t buffer_samples() const override { return 0; }
    void pause(bool paused) override;

  private:
    void catch_up();

    const PlayClock& clock_;
    uint64_t queued_ = 0;
    double taken_ = 0;
    double last_ = 0;
    bool paused_ = true;
};

// Keeps the show on the sound's clock. The machine hands in frames and sound and runs at most a
// short lead ahead of what has been heard; the display takes, at each of its refreshes, the
// newest frame whose sound is being heard. Neither side waits for the other, so the display's
// rate decides which frames are seen, never the show's speed. A machine that cannot keep up
// gets a longer lead: when the sound is about to run dry the clock stands still, picture and
// sound together, until the machine has made enough (see PlayLead). Safe to use from two
// threads; it never waits on the sound device's own thread.
class PlayPacer {
  public:
    // How far a machine that keeps up runs ahead of the speakers; frames are held back as long.
    static constexpr double kLeadSeconds = PlayLead::kNormalSeconds;

    PlayPacer(SoundQueue& sound, const PlayClock& clock);

    // --- the machine's side ---
    void add_frame(const pc::Frame& frame);
    // The 44100 Hz stereo sound from the first frame's time on, in order.
    void add_sound(const std::vector<int16_t>& interleaved);
    // Seconds the machine should wait before running on; 0 when it may go on now.
    double wait_before_running();
    // Nothing more will come.
    void finish();

    // --- the display's side ---
    // Copies into `out` the newest frame whose time has come; false when that one was taken last.
    bool take_frame(pc::Frame& out);
    void set_paused(bool paused);
    bool paused() const;
    // Everything the machine made has been heard and shown.
    bool done();

    // Seconds of the show heard since its first frame.
    double position();

  private:
    struct Slot {
        pc::Frame frame;
        double seconds = 0;
        uint64_t sequence = 0;  // 0: empty
    };

    double position_locked();
    double queued_seconds_locked() const;
    void watch_for_dry_locked(uint64_t taken);
    void run_device_locked();
    Slot& free_slot_locked();
    const Slot* newest_due_locked(double seconds) const;

    SoundQueue& sound_;
    const PlayClock& clock_;
    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    uint64_t frames_added_ = 0;
    uint64_t frame_taken_ = 0;
    pc::Ticks origin_ = 0;
    uint64_t samples_queued_ = 0;
    PlayLead lead_;
    bool device_running_ = false;  // the device starts paused
    bool paused_ = false;
    bool finished_ = false;
    // Samples heard so far; it only grows, and stands still once the device has played what it
    // took before a pause.
    double heard_ = 0;
};

}  // namespace app
