#pragma once
#include <cstdint>

#include "hosts/host_front.h"
#include "pc/far_ptr.h"
#include "pc/regs.h"

namespace pc {
class Machine;
}
namespace pc::kit {
class Kit;
}

namespace hosts {

// mixhost's music clock: a counting hook in front of the kit's mixing interrupt on vector 8,
// and the int 60h handler that hands out the tick and the kit's four channel levels.
class MixhostClock {
  public:
    static constexpr uint8_t kTimerVector = 0x08;
    static constexpr uint32_t kTicksPerSecond = 70;
    static constexpr uint32_t kTimerInputHz = 1193180;

    MixhostClock(pc::Machine& machine, pc::kit::Kit& kit);

    // R = (1193180 div kit_timer_divisor) div 70 timer interrupts per tick; saves vector 8
    // (the kit's mixer) as the hook's onward target and puts the hook in front of it.
    void hook_tick_timer();
    // Puts the saved vector 8 back.
    void unhook_tick_timer();

    pc::FarPtr clock_isr() const { return isr_.address(); }
    pc::FarPtr tick_hook() const { return hook_.address(); }
    uint16_t tick_count() const { return tick_count_; }
    uint16_t tick_reload() const { return tick_reload_; }

  private:
    void tick_timer_hook(pc::Regs& regs);
    void mixhost_clock_isr(pc::Regs& regs);

    pc::Machine& machine_;
    pc::kit::Kit& kit_;
    uint16_t tick_count_ = 0;
    uint16_t tick_divider_ = 1;
    uint16_t tick_reload_ = 0;
    pc::FarPtr onward_;
    HandlerSlot hook_;
    HandlerSlot isr_;
};

}  // namespace hosts
