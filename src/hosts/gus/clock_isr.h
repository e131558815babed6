#pragma once
#include <cstdint>

#include "hosts/gus/player_state.h"
#include "pc/regs.h"

namespace hosts::gus {

// The music clock's tick: ms_counter x 7 div 100, about 70 a second. Past 936228 ms the
// quotient no longer fits 16 bits and wraps, as a 16-bit tick counter would.
constexpr uint16_t music_clock_tick(uint32_t ms_counter) {
    uint32_t times_seven = (ms_counter << 3) - ms_counter;
    return uint16_t(times_seven / 100);
}

// gushost_clock_isr: AX = tick, BL/BH/CL/CH = the levels of channels 1 to 4; every other
// register and the flags unchanged.
void gushost_clock_isr(const PlayerState& state, pc::Regs& regs);

}  // namespace hosts::gus
