#pragma once
#include <cstdint>

namespace toolkit {

// A 16.16 step: integer part = dividend div divisor, fraction = ((dividend mod divisor) * 65536)
// div divisor, both unsigned 16-bit.
struct FixedStep {
    uint16_t integer = 0;
    uint16_t fraction = 0;

    // divisor must not be 0.
    static constexpr FixedStep ratio(uint16_t dividend, uint16_t divisor) {
        return {uint16_t(dividend / divisor),
                uint16_t((uint32_t(dividend % divisor) << 16) / divisor)};
    }
    friend constexpr bool operator==(FixedStep, FixedStep) = default;
};

// An integer word and a fraction word joined by carry (or borrow), the fraction stepped first.
struct FixedPosition {
    uint16_t integer = 0;
    uint16_t fraction = 0;

    constexpr void add(FixedStep step) {
        uint32_t sum = uint32_t(fraction) + step.fraction;
        fraction = uint16_t(sum);
        integer = uint16_t(integer + step.integer + (sum >> 16));
    }
    constexpr void subtract(FixedStep step) {
        uint16_t borrow = fraction < step.fraction ? 1 : 0;
        fraction = uint16_t(fraction - step.fraction);
        integer = uint16_t(integer - step.integer - borrow);
    }
};

}  // namespace toolkit
