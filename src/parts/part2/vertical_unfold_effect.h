#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"

namespace parts::part2 {

// The last window of part two: a 180x400 picture kept in video memory below the visible
// screen of a 400-line unchained mode, unfolded from the centre line by latch copies while
// the palette brightens; the final frame draws it whole at full brightness.
class VerticalUnfoldEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kPictureRows = 400;
    static constexpr uint16_t kPictureRowBytes = 45;      // 180 pixels over four planes
    static constexpr uint16_t kPictureOffset = 0x7D00;    // picture row 0, below the 32000 shown
    static constexpr uint16_t kLowerHalfOffset = 0xBB80;  // picture row 200
    static constexpr uint16_t kScreenColumnByte = 17;     // the picture at columns 68..247
    static constexpr uint16_t kFrames = 150;

    explicit VerticalUnfoldEffect(const runtime::SharedBlockRecords& blocks);

    // Where picture row s lies in video memory.
    static constexpr uint16_t unfold_row(uint16_t s) { return uint16_t(kPictureOffset + 80 * s); }

  private:
    void vertical_unfold_init(pc::Machine& m);
    void vertical_unfold_frame(pc::Machine& m, uint16_t local_tick);

    void split_to_planes(pc::Machine& m, uint16_t destination);
    void copy_plane_rows(pc::Machine& m, uint16_t source, uint16_t destination);
    void draw_final_frame(pc::Machine& m);
    void load_faded_palette(pc::Machine& m, uint16_t brightness);
    void draw_band(pc::Machine& m, uint16_t half_height);

    const runtime::SharedBlockRecords& blocks_;
    std::span<const uint8_t> block1_;
    std::span<const uint8_t> block2_;
    std::span<const uint16_t> height_table_;
    std::span<const uint16_t> brightness_table_;
    uint16_t fraction_accumulator_ = 0;
};

}  // namespace parts::part2
