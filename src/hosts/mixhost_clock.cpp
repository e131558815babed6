#include "hosts/mixhost_clock.h"

#include "pc/kit/kit.h"
#include "pc/machine.h"

namespace hosts {

MixhostClock::MixhostClock(pc::Machine& machine, pc::kit::Kit& kit)
    : machine_(machine),
      kit_(kit),
      hook_(machine, "tick timer hook", [this](pc::Regs& r) { tick_timer_hook(r); }),
      isr_(machine, "mixhost clock", [this](pc::Regs& r) { mixhost_clock_isr(r); }) {}

void MixhostClock::hook_tick_timer() {
    uint16_t divisor = kit_.words().kit_timer_divisor;
    onward_ = machine_.vector(kTimerVector);
    uint32_t interrupts_per_second = kTimerInputHz / (divisor == 0 ? 0x10000u : divisor);
    tick_reload_ = uint16_t(interrupts_per_second / kTicksPerSecond);
    machine_.cli();
    machine_.set_vector(kTimerVector, hook_.address());
    machine_.sti();
}

void MixhostClock::unhook_tick_timer() {
    machine_.cli();
    machine_.set_vector(kTimerVector, onward_);
    machine_.sti();
}

// Counts and jumps on to the kit's mixer with the registers as they came.
void MixhostClock::tick_timer_hook(pc::Regs& regs) {
    tick_divider_ = uint16_t(tick_divider_ - 1);
    if (tick_divider_ == 0) {
        tick_divider_ = tick_reload_;
        tick_count_ = uint16_t(tick_count_ + 1);
    }
    machine_.call_far(onward_, regs);
}

void MixhostClock::mixhost_clock_isr(pc::Regs& regs) {
    const auto& level = kit_.words().channel_level;
    regs.ax = tick_count_;
    regs.bx = uint16_t((level[0] & 0xFF) | ((level[1] & 0xFF) << 8));
    regs.cx = uint16_t((level[2] & 0xFF) | ((level[3] & 0xFF) << 8));
}

}  // namespace hosts
