#include "parts/credits/corridor_effect.h"

#include <array>

#include "art/credits.h"
#include "pc/machine.h"
#include "toolkit/palette.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/row_table.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::credits {

namespace {

// The eight base colours of the banner's texels; shade level k scales them by (256 - 8k) / 256.
constexpr std::array<uint8_t, 24> kBaseColours = {0,  0,  0,  16, 0,  24, 24, 12, 32, 24, 16, 36,
                                                  24, 20, 40, 24, 24, 44, 28, 32, 48, 36, 40, 52};
constexpr int kShadeLevels = 30;
constexpr uint8_t kFirstShadeColour = 16;
constexpr uint16_t kColumnsPerLevel = 5;
constexpr uint16_t kTexelsPerRow = 16;
constexpr uint16_t kScreenRows = 200;
constexpr uint16_t kTimeOffset = 20;
constexpr toolkit::RowTable kRows(320);

// Colours 16..255: 30 levels of the base colours, each product taken in 8 by 8 bits.
std::array<uint8_t, 720> shade_palette() {
    std::array<uint8_t, 720> p{};
    for (int k = 0; k < kShadeLevels; ++k)
        for (size_t i = 0; i < kBaseColours.size(); ++i)
            p[size_t(k) * kBaseColours.size() + i] =
                k == 0 ? kBaseColours[i] : uint8_t((kBaseColours[i] * uint8_t(256 - 8 * k)) >> 8);
    return p;
}

void draw_wall_column(pc::Machine& m, toolkit::Segment banner, WallColumn c) {
    uint16_t source = c.source, accumulator = c.accumulator, destination = c.destination;
    for (uint16_t row = 0; row < c.height; ++row) {
        uint8_t colour = uint8_t(banner.read8(source++) | c.base);
        m.write8(toolkit::kVideoSegment, uint16_t(destination + c.mirror_distance), colour);
        m.write8(toolkit::kVideoSegment, destination++, colour);
        uint32_t sum = uint32_t(accumulator) + c.step_fraction;
        accumulator = uint16_t(sum);
        source = uint16_t(source + c.step_integer - 1 + (sum >> 16));
        destination = uint16_t(destination + 319);
    }
}

}  // namespace

WallColumn corridor_column(uint16_t j, uint16_t time_offset) {
    const uint16_t s = uint16_t(320 - 2 * j);
    WallColumn c;
    c.base = uint8_t(kFirstShadeColour + 8 * (j / kColumnsPerLevel));
    c.mirror_distance = uint16_t(319 - 2 * j);

    // The column's 16.16 start U within it, in 1/256 of the column: the part above the screen.
    uint32_t start = 0;
    if (s <= kScreenRows) {
        c.top = uint16_t((kScreenRows - s) >> 1);
        c.height = s;
    } else {
        c.top = 0;
        c.height = kScreenRows;
        uint16_t q = uint16_t((uint32_t(s - kScreenRows) << 8) / s);
        start = uint32_t(q >> 1) << 16 | (q & 1 ? 0x8000u : 0u);
    }
    // 2^24 / s in 16.16: the column's 256 units over its s pixels.
    uint32_t step = uint32_t(256 / s) << 16 | uint16_t((uint32_t(256 % s) << 16) / s);

    uint16_t v = uint16_t(1600 / s + time_offset);
    uint16_t row = int16_t(v) < 0 || v > CorridorEffect::kLastRow ? CorridorEffect::kLastRow : v;
    // From 1/256 of the column to texels: 16 texels a column.
    start >>= 4;
    step >>= 4;
    c.source = uint16_t(row * kTexelsPerRow + (start >> 16));
    c.accumulator = uint16_t(start);
    c.step_integer = uint16_t(step >> 16);
    c.step_fraction = uint16_t(step);
    c.destination = uint16_t(kRows[c.top] + j);
    return c;
}

CorridorEffect::CorridorEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::init_only_entry, &CorridorEffect::corridor_init,
                   &CorridorEffect::corridor_frame),
      blocks_(blocks) {}

// The mode set clears the screen; colours 0..15 keep the mode's values, of which only black
// is ever shown.
void CorridorEffect::corridor_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    toolkit::load_dac_block(m, kFirstShadeColour, shade_palette());
    toolkit::rle_unpack(toolkit::RleStream::of(art::credits::greetings_banner()),
                        toolkit::Segment::of(m, blocks_.shared_block_a()), 0);
}

// Every column has the same height in every frame, so nothing is cleared: the pixels above and
// below the columns and columns 150..169 stay black from the mode set.
void CorridorEffect::corridor_frame(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    toolkit::Segment banner = toolkit::Segment::of(m, blocks_.shared_block_a());
    const uint16_t time_offset = uint16_t(t - kTimeOffset);
    for (uint16_t j = 0; j < kColumns; ++j)
        draw_wall_column(m, banner, corridor_column(j, time_offset));
}

}  // namespace parts::credits
