#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"

namespace parts::part4 {

// Part four's last window: end_picture flies in creased along its horizontal centre line,
// rows farther from the viewer drawn narrower, nearer the centre line and darker, until it
// lies flat at its native size in columns 67..252. Straight into video memory, no retrace
// wait; leaves mode 13h, the picture and its palette with seven darker copies for the credits.
class PictureUnfoldEffect final : public runtime::EffectModule {
  public:
    static constexpr int kSlots = 100;
    static constexpr uint16_t kWidth = 186;
    static constexpr uint16_t kLeft = 67;
    static constexpr uint16_t kUnfoldTicks = 250;

    explicit PictureUnfoldEffect(const runtime::SharedBlockRecords& blocks);

    // One screen row of the upper half (slot s: row s, and row 199 - s below the centre).
    struct RowSlot {
        uint16_t half_width = 0;  // 0 for an empty slot
        uint16_t source_row = 0;  // 0..99; the lower half shows 199 - this
        uint16_t shade = 0;       // 0..224 in steps of 32
        friend constexpr bool operator==(RowSlot, RowSlot) = default;
    };
    using RowSlots = std::array<RowSlot, kSlots>;
    // The slots of tick t: the row nearest the centre line wins a slot, and an empty slot
    // takes the slot above it.
    static RowSlots row_slots(uint16_t t);

  private:
    void picture_unfold_init(pc::Machine& machine);
    void picture_unfold_frame(pc::Machine& machine, uint16_t local_tick);

    void draw_row(pc::Machine& machine, uint16_t screen_row, uint16_t picture_row,
                  const RowSlot& slot);
    void copy_flat(pc::Machine& machine);

    const runtime::SharedBlockRecords& blocks_;
};

}  // namespace parts::part4
