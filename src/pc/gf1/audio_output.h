#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "pc/clock.h"

namespace pc {
class Machine;
}

namespace pc::gf1 {

// When the card's output samples sound: sample k at anchor + floor(k * period_num / period_den),
// worked out from k alone so that no rounding builds up however long the card runs.
struct SampleClock {
    static constexpr Ticks kVoiceRateHz = 617'400;  // one voice update per 1/617400 s

    Ticks anchor = 0;
    Ticks period_num = 1;
    Ticks period_den = 1;

    // The clock of n active voices: 617400 / n samples a second from `anchor`.
    static SampleClock for_voices(Ticks anchor, int active_voices);

    Ticks time_of(int64_t k) const;
    // How many samples sound before `t`: the least k with time_of(k) >= t.
    int64_t count_before(Ticks t) const;
};

// The card's 16-bit stereo stream to the machine's audio sink. Samples are produced lazily
// and handed over in blocks; a block starts at the exact tick of its first sample and spaces
// the rest by the clock's period.
class AudioOutput {
  public:
    static constexpr int kSource = 1;
    static constexpr int kChannels = 2;

    explicit AudioOutput(Machine& machine) : machine_(machine) {}

    bool running() const { return running_; }
    const SampleClock& clock() const { return clock_; }

    // The chip leaves reset at `anchor`: sample 0 sounds then.
    void start(Ticks anchor, int active_voices);
    // A new voice count takes effect from the next sample on.
    void change_rate(int active_voices);
    // The chip enters reset: what is buffered goes out, and no samples follow.
    void stop();

    // Samples that sound before `t` and have not been produced yet (none if `t` is earlier).
    int64_t due_before(Ticks t) const;
    // Room for `frames` stereo samples, which count as produced from here on.
    std::span<int16_t> append(int64_t frames);
    // Hands the buffered samples to the sink as one block.
    void emit();

  private:
    void begin_segment(SampleClock clock);

    Machine& machine_;
    bool running_ = false;
    SampleClock clock_;
    int64_t produced_ = 0;        // samples produced since the clock's anchor
    Ticks next_sample_time_ = 0;  // when sample produced_ sounds
    int64_t block_first_ = 0;     // index of the first buffered sample
    std::vector<int16_t> buffer_;
};

}  // namespace pc::gf1
