#pragma once
#include <cstdint>

#include "runtime/effect_module.h"

namespace parts::part1 {

// Two dark red right triangles grow from the top-left and bottom-right corners over the last
// picture until they meet along the diagonal. Straight into mode 13h video memory, no retrace
// wait; each frame draws over the ones before.
class DiagonalWipeEffect final : public runtime::EffectModule {
  public:
    static constexpr uint8_t kWipeColour = 255;

    DiagonalWipeEffect() : EffectModule(&DiagonalWipeEffect::diagonal_wipe_frame) {}

  private:
    void diagonal_wipe_frame(pc::Machine& machine, uint16_t local_tick);
};

}  // namespace parts::part1
