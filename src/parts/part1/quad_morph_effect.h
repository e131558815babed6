#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/flat_triangle.h"

namespace parts::part1 {

// A quad that fills the screen shrinks into a trapezoid in the lower middle while its colour
// runs from green to dark grey; the set-up loads the colours that the terrain after it draws
// with too. Composed in the work buffer, shown after a retrace wait.
class QuadMorphEffect final : public runtime::EffectModule {
  public:
    static constexpr size_t kTerrainPaletteColours = 164;
    // Colours 0..63 the terrain ramp, 64..163 the morph ramp from (10, 40, 20) to (6, 6, 6).
    static const std::array<uint8_t, kTerrainPaletteColours * 3>& terrain_palette();

    explicit QuadMorphEffect(const runtime::SharedBlockRecords& blocks);

    // Corner i of the quad t ticks in (0 and 2 the top edge, 1 and 3 the bottom edge).
    static toolkit::ScreenVertex corner(int i, uint16_t t);

  private:
    void quad_morph_init(pc::Machine& machine);
    void quad_morph_frame(pc::Machine& machine, uint16_t local_tick);

    const runtime::SharedBlockRecords& blocks_;
};

}  // namespace parts::part1
