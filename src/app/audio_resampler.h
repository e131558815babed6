#pragma once
#include <cstdint>
#include <vector>

#include "pc/clock.h"
#include "pc/sinks.h"

namespace app {

// Turns one sound device's time-stamped blocks into a steady 44100 Hz stereo stream whose
// sample n sounds at origin + n / 44100 s, by linear interpolation at the exact instants.
// Time before the device's first sample, and gaps where it delivered nothing, are silence.
class AudioResampler {
  public:
    static constexpr int kRate = 44100;

    AudioResampler(int source, pc::Ticks origin) : source_(source), origin_(origin) {}

    // Appends the output samples (interleaved L R) that the block completes.
    void feed(const pc::AudioBlock& block, std::vector<int16_t>& out);
    // Output samples for every instant up to `until` that no input can change any more.
    void finish(pc::Ticks until, std::vector<int16_t>& out);
    uint64_t samples_out() const { return next_out_; }

  private:
    pc::Ticks out_time(uint64_t n) const;
    void emit_until(pc::Ticks t, int16_t l, int16_t r, std::vector<int16_t>& out);

    int source_;
    pc::Ticks origin_;
    uint64_t next_out_ = 0;
    bool have_prev_ = false;
    pc::Ticks prev_time_ = 0;
    int16_t prev_l_ = 0, prev_r_ = 0;
};

}  // namespace app
