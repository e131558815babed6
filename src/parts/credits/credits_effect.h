#pragma once
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"

namespace pc {
class Machine;
}

namespace parts::credits {

// Window 4, the show's last: the credits picture drops in squashed into a growing band of
// rows, then the credits text scrolls up over it in an hourglass, each screen row one text row
// scaled to that row's width and ORed into the picture's low nibble; at the end the picture
// comes back without text and the palette fades down. The picture sits in shared_block_a, the
// row routine and the text in shared_block_b.
class CreditsEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kDropInTicks = 100;
    static constexpr uint16_t kFadeFrom = 1108;
    static constexpr uint16_t kTextOffset = 3936;  // credits_text runs to the block's end
    static constexpr uint16_t kTextRowBytes = 160;

    explicit CreditsEffect(const runtime::SharedBlockRecords& blocks);

  private:
    void credits_init(pc::Machine& machine);
    void credits_frame(pc::Machine& machine, uint16_t local_tick);

    void drop_in_picture(pc::Machine& machine, uint16_t t);
    void scroll_credits(pc::Machine& machine, uint16_t u);
    void restore_and_fade(pc::Machine& machine, uint16_t v);
    void copy_picture(pc::Machine& machine);

    const runtime::SharedBlockRecords& blocks_;
    bool picture_shown_ = false;     // the first scroller frame has put the picture up
    bool picture_restored_ = false;  // the final phase has put it back without text
};

}  // namespace parts::credits
