#include "parts/part1/quad_morph_effect.h"

#include <algorithm>

#include "parts/part1/work_buffer_copy.h"
#include "pc/machine.h"
#include "toolkit/palette.h"
#include "toolkit/retrace.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"

namespace parts::part1 {

namespace {

constexpr std::array<int16_t, 4> kStartX{0, 0, 319, 319}, kStartY{0, 199, 0, 199};
constexpr std::array<int16_t, 4> kEndX{95, 39, 225, 281}, kEndY{60, 164, 60, 164};
// The last tick whose corners all lie on the screen; the quad stops there.
constexpr uint16_t kLastOnScreenTick = 333;

// The terrain's ramp: red = green = k, blue rising ever more slowly.
constexpr std::array<uint8_t, 64> kTerrainBlue{
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 18, 19,
    20, 21, 22, 22, 23, 24, 25, 25, 26, 27, 28, 28, 29, 30, 30, 31, 31, 32, 32, 33, 33, 34,
    34, 35, 35, 36, 36, 36, 37, 37, 37, 38, 38, 38, 38, 38, 39, 39, 39, 39, 39, 39};

constexpr std::array<uint8_t, 3> kMorphFrom{10, 40, 20}, kMorphTo{6, 6, 6};

constexpr auto kTerrainPalette = [] {
    std::array<uint8_t, QuadMorphEffect::kTerrainPaletteColours * 3> p{};
    for (int k = 0; k < 64; ++k) {
        p[size_t(k) * 3] = uint8_t(k);
        p[size_t(k) * 3 + 1] = uint8_t(k);
        p[size_t(k) * 3 + 2] = kTerrainBlue[size_t(k)];
    }
    for (int i = 0; i < 100; ++i)
        for (int c = 0; c < 3; ++c) {
            // a + (b - a) * i / 100 in hundredths, to the nearest with exact halves down.
            int hundredths =
                kMorphFrom[size_t(c)] * 100 + (kMorphTo[size_t(c)] - kMorphFrom[size_t(c)]) * i;
            p[size_t(64 + i) * 3 + size_t(c)] = uint8_t((hundredths + 49) / 100);
        }
    return p;
}();

int16_t interpolate(int16_t a, int16_t b, uint16_t t) {
    return int16_t(a + int32_t(b - a) * t / 100);
}

}  // namespace

const std::array<uint8_t, QuadMorphEffect::kTerrainPaletteColours * 3>&
QuadMorphEffect::terrain_palette() {
    return kTerrainPalette;
}

QuadMorphEffect::QuadMorphEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &QuadMorphEffect::quad_morph_init,
                   &QuadMorphEffect::quad_morph_frame),
      blocks_(blocks) {}

toolkit::ScreenVertex QuadMorphEffect::corner(int i, uint16_t t) {
    t = std::min(t, kLastOnScreenTick);
    return {interpolate(kStartX[size_t(i)], kEndX[size_t(i)], t),
            interpolate(kStartY[size_t(i)], kEndY[size_t(i)], t)};
}

void QuadMorphEffect::quad_morph_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    toolkit::load_dac_block(m, 0, kTerrainPalette);
}

void QuadMorphEffect::quad_morph_frame(pc::Machine& m, uint16_t t) {
    const uint8_t colour = uint8_t(t + 64);
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    work.fill(0, 64000, 0);
    toolkit::Triangle upper{corner(0, t), corner(1, t), corner(2, t)};
    toolkit::Triangle lower{corner(1, t), corner(2, t), corner(3, t)};
    toolkit::fill_triangle_linear(work, upper, colour);
    toolkit::fill_triangle_linear(work, lower, colour);

    toolkit::wait_retrace(m);
    const std::array<uint8_t, 3> black{};
    toolkit::load_dac_block(m, 0, black);
    copy_work_buffer(m, blocks_.shared_block_a());
}

}  // namespace parts::part1
