#pragma once
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/row_table.h"

namespace parts::part1 {

// The 320x200 picture of shared_block_b in three phases: an approach in perspective from far
// away, hopping three times as it comes (local ticks 0 to 209, straight into video memory); a
// hold at full size (210 to 309); and a flip from 310 on, in which its width and height swing
// as two cosines of different periods, turning negative to mirror it left to right, upside
// down or both (composed in the work buffer).
class PictureFlipEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kHoldStart = 210;
    static constexpr uint16_t kFlipStart = 310;

    explicit PictureFlipEffect(const runtime::SharedBlockRecords& blocks);

    // The picture's signed width and height u ticks into the flip (negative: mirrored).
    static int16_t flip_width(uint16_t u);
    static int16_t flip_height(uint16_t u);

  private:
    void picture_flip_init(pc::Machine& machine);
    void picture_flip_frame(pc::Machine& machine, uint16_t local_tick);

    void approach(pc::Machine& machine, uint16_t t);
    void hold(pc::Machine& machine);
    void flip(pc::Machine& machine, uint16_t u);

    void clear_screen_row(pc::Machine& machine, int16_t row) const;
    uint16_t picture_row(uint16_t row) const;

    const runtime::SharedBlockRecords& blocks_;
    toolkit::RowTable rows_{320};  // the screen, the work buffer and the picture alike
};

}  // namespace parts::part1
