#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "toolkit/flat_triangle.h"
#include "toolkit/sine_table.h"

namespace parts::part4 {

// Part four's first window: a black rectangle, lying nearly flat far off in the middle of the
// screen, swings up about its horizontal axis as it comes closer until it stands face-on over
// columns 32 to 288, closing the picture part three left. Drawn straight into video memory in
// colour 0, over whatever is there, with no clear and no retrace wait.
class QuadSwingEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kLastTick = 69;

    QuadSwingEffect() : EffectModule(&QuadSwingEffect::quad_swing_frame) {}

    // The rectangle's corners at tick t, vertices 0 and 1 the lower edge, 2 and 3 the upper.
    std::array<toolkit::ScreenVertex, 4> corners(uint16_t t) const;

  private:
    void quad_swing_frame(pc::Machine& machine, uint16_t local_tick);

    toolkit::SineTable sine_;
};

}  // namespace parts::part4
