#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/clock.h"
#include "pc/port_bus.h"

namespace pc {

class Machine;

// An 8-bit DAC on the data lines of the first parallel port: the byte on the data port is
// the output level (80h silence) from the instant it is written until the next write. The
// held level is resampled to a fixed output rate by averaging it over each output period, so
// every write counts for exactly the time it stood, and handed to the audio sink. Only the
// data port is wired; reading it gives back the latched byte. Periods nobody wants the
// samples of (Machine::samples_wanted) go out as silence without being worked out.
class LptDac : public PortDevice {
  public:
    static constexpr uint16_t kDataPort = 0x378;
    static constexpr int kSource = 2;
    static constexpr Ticks kOutputRate = 44100;
    static constexpr uint8_t kSilence = 0x80;

    explicit LptDac(Machine& machine);
    ~LptDac() override;
    LptDac(const LptDac&) = delete;
    LptDac& operator=(const LptDac&) = delete;

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;

    uint8_t level() const { return level_; }
    // Time of output sample k (sample 0 at the DAC's power-on).
    Ticks sample_time(int64_t k) const;
    // Produces every output sample that ends by now and hands the buffer to the sink.
    void flush();

  private:
    static constexpr size_t kBlockSamples = 2048;

    void render_until(Ticks t);
    void skip_until(Ticks t, int64_t pcm);
    int64_t period_at(Ticks t) const;  // index of the output period that holds `t`
    void emit();
    static int16_t to_pcm(uint8_t level) { return int16_t((int(level) - 0x80) * 256); }

    Machine& machine_;
    Ticks origin_;
    uint8_t level_ = kSilence;
    Ticks held_since_;         // start of the part of the current output period not yet summed
    int64_t next_sample_ = 0;  // index of the output sample being accumulated
    int64_t partial_sum_ = 0;  // level x ticks summed over the current period so far
    int64_t block_first_ = 0;
    int64_t last_wanted_ = -1;  // the last period that sounded while its samples were wanted
    std::vector<int16_t> buffer_;
};

}  // namespace pc
