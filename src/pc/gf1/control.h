#pragma once
#include <cstdint>

namespace pc::gf1 {

// Voice control (00h) and volume control (0Dh) share one bit layout; the 16-bit bit means
// data width in voice control only.
namespace control_bits {
inline constexpr uint8_t kStopped = 0x01;  // set by the chip when a one-shot reaches its bound
inline constexpr uint8_t kStop = 0x02;
inline constexpr uint8_t kSixteenBit = 0x04;
inline constexpr uint8_t kLoop = 0x08;
inline constexpr uint8_t kBidirectional = 0x10;
inline constexpr uint8_t kIrqEnable = 0x20;
inline constexpr uint8_t kDecreasing = 0x40;
inline constexpr uint8_t kIrqPending = 0x80;  // owned by the chip: writes leave it alone
}  // namespace control_bits

inline constexpr bool control_running(uint8_t control) {
    return (control & (control_bits::kStopped | control_bits::kStop)) == 0;
}

// A write to a control register keeps the pending-IRQ bit, which only the chip sets and only
// reading the IRQ source clears.
inline constexpr uint8_t written_control(uint8_t old_control, uint8_t value) {
    return uint8_t((value & ~control_bits::kIrqPending) |
                   (old_control & control_bits::kIrqPending));
}

// Where a value moving between `lower` and `upper` goes once it has run `overshoot` past the
// bound it was heading for (upper when increasing, lower when decreasing). The address unit
// and the volume ramp follow this one rule: flag the IRQ if enabled; without loop stop and
// hold at the bound; with loop jump to the other bound, or with bidirectional loop turn round,
// carrying the overshoot either way.
inline int64_t pass_bound(uint8_t& control, int64_t lower, int64_t upper, int64_t overshoot) {
    using namespace control_bits;
    bool decreasing = (control & kDecreasing) != 0;
    if (control & kIrqEnable) control |= kIrqPending;
    if (!(control & kLoop)) {
        control |= kStopped;
        return decreasing ? lower : upper;
    }
    if (control & kBidirectional) {
        control ^= kDecreasing;
        return decreasing ? lower + overshoot : upper - overshoot;
    }
    return decreasing ? upper - overshoot : lower + overshoot;
}

}  // namespace pc::gf1
