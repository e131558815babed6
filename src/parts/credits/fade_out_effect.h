#pragma once
#include <cstdint>

#include "runtime/effect_module.h"

namespace parts::credits {

// Window 1: part four's last screen fades to black in 127 ticks. Only the DAC changes: every
// call rewrites all 256 colours from the stored hand-over palette times 255 - 2t, after the
// start of a retrace.
class FadeOutEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kRate = 2;

    FadeOutEffect();

  private:
    void fade_out_frame(pc::Machine& machine, uint16_t local_tick);
};

}  // namespace parts::credits
