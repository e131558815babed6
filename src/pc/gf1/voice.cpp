#include "pc/gf1/voice.h"

#include <algorithm>

namespace pc::gf1 {
namespace {

constexpr uint16_t high_word(uint32_t position) {
    return uint16_t((position >> 16) & 0x1FFF);
}
constexpr uint16_t low_word(uint32_t position) {
    return uint16_t(position);
}
constexpr uint32_t with_high(uint32_t position, uint16_t word) {
    return (uint32_t(word & 0x1FFF) << 16) | (position & 0xFFFF);
}
constexpr uint32_t with_low(uint32_t position, uint16_t word) {
    return (position & 0x1FFF0000) | word;
}

}  // namespace

bool Voice::is_word_register(uint8_t index) {
    using namespace voice_register;
    switch (index) {
        case kFrequency:
        case kStartHigh:
        case kStartLow:
        case kEndHigh:
        case kEndLow:
        case kVolume:
        case kCurrentHigh:
        case kCurrentLow:
            return true;
        default:
            return false;
    }
}

void Voice::write_register(uint8_t index, uint16_t value) {
    using namespace voice_register;
    switch (index) {
        case kControl:
            control = written_control(control, uint8_t(value));
            break;
        case kFrequency:
            frequency = value;
            break;
        case kStartHigh:
            start = with_high(start, value);
            break;
        case kStartLow:
            start = with_low(start, value & kBoundLowMask);
            break;
        case kEndHigh:
            end = with_high(end, value);
            break;
        case kEndLow:
            end = with_low(end, value & kBoundLowMask);
            break;
        case kRampRate:
            volume.rate = uint8_t(value);
            break;
        case kRampStart:
            volume.ramp_start = uint8_t(value);
            break;
        case kRampEnd:
            volume.ramp_end = uint8_t(value);
            break;
        case kVolume:
            volume.write_volume_word(value);
            break;
        case kCurrentHigh:
            current = with_high(current, value);
            break;
        case kCurrentLow:
            current = with_low(current, value);
            break;
        case kPan:
            pan = uint8_t(value & 0x0F);
            break;
        case kVolumeControl:
            volume.write_control(uint8_t(value));
            break;
        default:
            break;
    }
}

uint16_t Voice::read_register(uint8_t index) const {
    using namespace voice_register;
    switch (index) {
        case kControl:
            return control;
        case kFrequency:
            return frequency;
        case kStartHigh:
            return high_word(start);
        case kStartLow:
            return low_word(start);
        case kEndHigh:
            return high_word(end);
        case kEndLow:
            return low_word(end);
        case kRampRate:
            return volume.rate;
        case kRampStart:
            return volume.ramp_start;
        case kRampEnd:
            return volume.ramp_end;
        case kVolume:
            return volume.volume_word();
        case kCurrentHigh:
            return high_word(current);
        case kCurrentLow:
            return low_word(current);
        case kPan:
            return pan;
        case kVolumeControl:
            return volume.control;
        default:
            return 0;
    }
}

void Voice::reset() {
    control = control_bits::kStopped;
    volume.control = control_bits::kStopped;
    volume.volume = 0;
    pan = kCentrePan;
}

void Voice::update_address() {
    if (!running()) return;
    // Frequency bit 0 is not used: the step is FC / 2 fraction units, FC / 1024 samples.
    uint32_t step = frequency >> 1;
    int64_t next;
    if (control & control_bits::kDecreasing) {
        // Unsigned as on the chip: a step past address 0 wraps to the top and misses start.
        next = (current - step) & kPositionMask;
        if (next <= start) next = pass_bound(control, start, end, int64_t(start) - next);
    } else {
        next = (current + step) & kPositionMask;
        if (next >= end) next = pass_bound(control, start, end, next - int64_t(end));
    }
    current = uint32_t(next) & kPositionMask;
}

int64_t Voice::plain_address_updates() const {
    if (!running()) return kForever;
    // Frequency bit 0 is not used: the step is FC / 2 fraction units.
    uint32_t step = frequency >> 1;
    // Going down, the address stays clear of zero while it stays above start; going up it
    // meets end before it could wrap.
    if (control & control_bits::kDecreasing) {
        if (current <= start) return 0;
        return step == 0 ? kForever : (current - start - 1) / step;
    }
    if (current >= end) return 0;
    return step == 0 ? kForever : (end - 1 - current) / step;
}

void Voice::advance_address(int64_t updates) {
    while (updates > 0) {
        int64_t plain = std::min(updates, plain_address_updates());
        // plain * step lies below the distance to the bound, far inside 32 bits.
        current += uint32_t(plain) * address_step();
        updates -= plain;
        if (updates == 0 || !running()) return;
        update_address();
        --updates;
    }
}

}  // namespace pc::gf1
