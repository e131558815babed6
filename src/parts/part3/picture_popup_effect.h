#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"

namespace parts::part3 {

// Window 6, the last of part three, in mode 13h straight into video memory: the first row of
// the embedded IFF picture is thrown up from below the screen along a half-sine arc and falls
// back; then the picture opens from the bottom, its top edge rising along the same arc while it
// grows, until it stands 256 pixels wide at x 32 in rows 2 to 199. Its last frame is the screen
// part four starts on.
class PicturePopupEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kLineTicks = 90;      // t 0..89: the single line
    static constexpr uint16_t kLastTick = 139;      // n = 99, the finished picture
    static constexpr uint16_t kFinishedLines = 99;  // the stretch's n at the end
    static constexpr uint16_t kPictureX = 32;
    static constexpr uint16_t kPictureWidth = 256;

    explicit PicturePopupEffect(const runtime::SharedBlockRecords& blocks);

    // Entry i of popup_arc_table: 200 sin(i degrees) to the nearest integer, i = 0..180.
    static int16_t popup_arc(uint16_t i);

  private:
    void picture_popup_init(pc::Machine& machine);
    void picture_popup_frame(pc::Machine& machine, uint16_t local_tick);
    void picture_popup_line(pc::Machine& machine, uint16_t t);
    // The picture squeezed into 2n lines from row 200 - arc[n] down, then four rows cleared.
    void picture_popup_stretch(pc::Machine& machine, uint16_t n);
    void copy_picture_row(pc::Machine& machine, uint16_t row, uint16_t video_offset);

    const runtime::SharedBlockRecords& blocks_;
    uint16_t picture_segment_ = 0;  // shared_block_a, holding the decoded picture
    uint16_t previous_line_ = 0;    // video offset of the line drawn last
};

}  // namespace parts::part3
