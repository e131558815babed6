#pragma once
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"

namespace parts::part1 {

// Part one's closing picture: unpacked into the work buffer and revealed by stretching its top
// rows down over the screen until, at the window's last tick, every row shows at its own
// place. The picture carries two images: the levels that its palette shows in the high nibble
// of every pixel, and part two's figure in the low nibble, which that palette hides.
class FinalPictureEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kRevealTicks = 200;

    explicit FinalPictureEffect(const runtime::SharedBlockRecords& blocks);

  private:
    void final_picture_init(pc::Machine& machine);
    void final_picture_frame(pc::Machine& machine, uint16_t local_tick);

    const runtime::SharedBlockRecords& blocks_;
};

}  // namespace parts::part1
