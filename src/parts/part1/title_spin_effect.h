#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/flat_triangle.h"
#include "toolkit/row_table.h"

namespace parts::part1 {

// The title texture turns about the screen centre while it grows to its native size (two
// turns in 176 ticks), stands, then scrolls up and away through the CRTC start address.
class TitleSpinEffect final : public runtime::EffectModule {
  public:
    static constexpr int kTextureWidth = 200;
    static constexpr int kTextureHeight = 80;
    static constexpr int kTextureRows = 200;  // rows the texture row table addresses

    static constexpr uint16_t kLastSpinTick = 175;

    explicit TitleSpinEffect(const runtime::SharedBlockRecords& blocks);

    // The quad's four screen corners in the spin frame of tick t (0..175), corner 0 the
    // texture's top left, then clockwise.
    static std::array<toolkit::ScreenVertex, 4> spin_corners(uint16_t t);

  private:
    void title_spin_init(pc::Machine& machine);
    void title_spin_frame(pc::Machine& machine, uint16_t local_tick);

    void spin_frame(pc::Machine& machine, uint16_t t);
    void end_phase(pc::Machine& machine, uint16_t s);
    void draw_end_picture(pc::Machine& machine) const;

    const runtime::SharedBlockRecords& blocks_;
    toolkit::RowTable rows_{320};
    std::array<uint16_t, kTextureRows> texture_rows_{};
    bool end_picture_drawn_ = false;
};

}  // namespace parts::part1
