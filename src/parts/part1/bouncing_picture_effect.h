#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/row_table.h"

namespace parts::part1 {

// A 240x150 picture falls in from above, bounces three times on a floor below the screen and
// falls out, squashing and stretching like a jelly: its height follows one table and every row
// is scaled to its own width, so the picture bulges when squashed and pinches when stretched.
// Drawn straight into mode 13h video memory after one retrace wait; only the rows and columns
// around the picture are cleared.
class BouncingPictureEffect final : public runtime::EffectModule {
  public:
    static constexpr int kTableEntries = 1150;  // indexed by s = 2t
    static constexpr int kProfileEntries = 1000;

    explicit BouncingPictureEffect(const runtime::SharedBlockRecords& blocks);

    // Rows drawn at s = 150 + squash; within -30..30.
    static int16_t bounce_squash(int s);
    // 255 sin(pi k / 1000): how far the row k/1000 of the way down bulges.
    static uint16_t bulge_profile(int k);

  private:
    void bouncing_picture_init(pc::Machine& machine);
    void bouncing_picture_frame(pc::Machine& machine, uint16_t local_tick);

    void clear_row(pc::Machine& machine, int16_t row) const;
    void draw_row(pc::Machine& machine, int16_t row, uint16_t source_row, int8_t bulge) const;

    const runtime::SharedBlockRecords& blocks_;
    toolkit::RowTable screen_rows_{320};
};

}  // namespace parts::part1
