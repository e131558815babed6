#pragma once
#include <cstdint>

#include "toolkit/palette.h"

namespace pc {
class Machine;
}

namespace toolkit {

// The factor of a fade that starts just below full brightness and falls by `rate` per tick:
// 255 - rate * t, and 0 once that would be negative (a tick past the fade's window).
constexpr uint8_t falling_fade_factor(uint16_t t, uint16_t rate) {
    int32_t f = 255 - int32_t(rate) * t;
    return uint8_t(f < 0 ? 0 : f);
}

// Rewrites the whole DAC once, in one vertical retrace: waits for the retrace to start, then
// colours 0 to 255 from the stored palette, each value times f shifted right by 8. Sets no mode
// and touches no pixel, so the picture on the screen stays as it is.
void fade_to_black(pc::Machine& machine, Palette stored, uint8_t f);

}  // namespace toolkit
