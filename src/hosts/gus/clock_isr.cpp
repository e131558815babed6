#include "hosts/gus/clock_isr.h"

namespace hosts::gus {

namespace {

uint16_t level_pair(const PlayerState& state, int first) {
    return uint16_t((state.channels[first].channel_level & 0xFF) |
                    ((state.channels[first + 1].channel_level & 0xFF) << 8));
}

}  // namespace

void gushost_clock_isr(const PlayerState& state, pc::Regs& regs) {
    regs.ax = music_clock_tick(state.ms_counter);
    regs.bx = level_pair(state, 0);
    regs.cx = level_pair(state, 2);
}

}  // namespace hosts::gus
