#pragma once
#include <cstdint>

#include "runtime/effect_module.h"

namespace parts::part3 {

// Window 1: part two's last picture fades to black in 255 ticks. Only the DAC changes: every
// call rewrites all 256 colours from the stored hand-over palette times 255 - t. There is no
// set-up; the driver calls the routine on every pass of the window.
class FadeToBlackEffect final : public runtime::EffectModule {
  public:
    FadeToBlackEffect();

  private:
    void fade_to_black_frame(pc::Machine& machine, uint16_t local_tick);
};

}  // namespace parts::part3
