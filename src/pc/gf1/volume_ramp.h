#pragma once
#include <cstdint>
#include <limits>

#include "pc/gf1/control.h"

namespace pc::gf1 {

// A voice's volume unit: the 12-bit logarithmic current volume (4-bit exponent, 8-bit
// mantissa) and the ramp that moves it linearly in that scale between two bounds.
struct VolumeRamp {
    uint16_t volume = 0;     // 12 bits; register 09h holds it in bits 15..4
    uint8_t rate = 0;        // b5-0 increment, b7-6 how many updates between steps
    uint8_t ramp_start = 0;  // lower bound, compared with volume bits 11..4
    uint8_t ramp_end = 0;    // upper bound
    uint8_t control = control_bits::kStopped;
    uint16_t updates_since_step = 0;

    static constexpr uint16_t kMaxVolume = 0xFFF;

    bool running() const { return control_running(control); }
    uint16_t volume_word() const { return uint16_t(volume << 4); }
    void write_volume_word(uint16_t word) { volume = uint16_t(word >> 4); }
    void write_control(uint8_t value);

    // One voice update: every 1, 8, 64 or 512 updates a running ramp adds or subtracts its
    // increment, stopping, wrapping or turning at its bounds.
    void update();
    // `updates` voice updates, the same as calling update() that many times.
    void advance(int64_t updates);

    // How many updates from now on only count towards the next step; unbounded while the
    // ramp stands.
    int64_t updates_before_step() const {
        if (!running()) return std::numeric_limits<int64_t>::max();
        int64_t left = int64_t(updates_per_step()) - updates_since_step - 1;
        return left > 0 ? left : 0;
    }
    // Counts `updates` that take no step (at most updates_before_step()).
    void count_updates(int64_t updates) {
        if (running()) updates_since_step = uint16_t(updates_since_step + updates);
    }

  private:
    uint16_t updates_per_step() const { return uint16_t(1u << (3 * (rate >> 6))); }
    void step();
};

}  // namespace pc::gf1
