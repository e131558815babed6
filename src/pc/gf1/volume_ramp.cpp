#include "pc/gf1/volume_ramp.h"

#include <algorithm>

namespace pc::gf1 {

void VolumeRamp::write_control(uint8_t value) {
    control = written_control(control, value);
    // Steps are counted from the moment a ramp is (re)started.
    updates_since_step = 0;
}

void VolumeRamp::update() {
    if (!running()) return;
    if (++updates_since_step < updates_per_step()) return;
    updates_since_step = 0;
    step();
}

void VolumeRamp::advance(int64_t updates) {
    while (updates > 0 && running()) {
        int64_t quiet = std::min(updates, updates_before_step());
        count_updates(quiet);
        updates -= quiet;
        if (updates == 0) return;
        update();
        --updates;
    }
}

void VolumeRamp::step() {
    int64_t lower = int64_t(ramp_start) << 4;
    int64_t upper = int64_t(ramp_end) << 4;
    int64_t increment = rate & 0x3F;
    int64_t next;
    if (control & control_bits::kDecreasing) {
        next = int64_t(volume) - increment;
        if (next <= lower) next = pass_bound(control, lower, upper, lower - next);
    } else {
        next = int64_t(volume) + increment;
        if (next >= upper) next = pass_bound(control, lower, upper, next - upper);
    }
    volume = uint16_t(std::clamp<int64_t>(next, 0, kMaxVolume));
}

}  // namespace pc::gf1
