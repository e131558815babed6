#pragma once
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"

namespace pc {
class Machine;
}

namespace parts::credits {

// One wall column as the unrolled body draws it: the banner texel at `source` ORed with the
// shade base, stored at the left-wall pixel and at its mirror on the right wall, then one
// screen row down; the 16.16 texel step's fraction goes into the accumulator and its integer
// part (0 for every column) plus the carry into the source.
struct WallColumn {
    uint16_t source = 0;       // byte offset in the banner's block
    uint16_t accumulator = 0;  // fraction of the source position
    uint16_t step_integer = 0;
    uint16_t step_fraction = 0;
    uint8_t base = 0;              // 16 + 8 x shade level
    uint16_t destination = 0;      // screen offset of the column's top pixel on the left wall
    uint16_t mirror_distance = 0;  // 319 - 2j
    uint16_t top = 0;              // first screen row
    uint16_t height = 0;           // rows drawn, at most 200
};

// Column j (0..149) of the frame whose time offset is t - 20, in shade level j / 5.
WallColumn corridor_column(uint16_t j, uint16_t time_offset);

// Window 2: a corridor whose two walls carry the greetings banner toward the viewer, one
// banner row per tick. Each of 150 columns on the left is 320 - 2j pixels tall at depth
// 1600 / (320 - 2j) and shows one banner row stretched over its height, its mirror column on
// the right the same, darker by one shade level every five columns. It draws straight into
// mode 13h video memory after the start of a retrace.
class CorridorEffect final : public runtime::EffectModule {
  public:
    static constexpr int kColumns = 150;
    static constexpr uint16_t kBannerBytes = 46848;  // 2928 rows of 16 texels
    static constexpr uint16_t kLastRow = 3999;       // the zeros behind the banner, as loaded

    explicit CorridorEffect(const runtime::SharedBlockRecords& blocks);

  private:
    void corridor_init(pc::Machine& machine);
    void corridor_frame(pc::Machine& machine, uint16_t local_tick);

    const runtime::SharedBlockRecords& blocks_;
};

}  // namespace parts::credits
