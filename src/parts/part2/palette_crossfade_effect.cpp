#include "parts/part2/palette_crossfade_effect.h"

#include <array>

#include "art/part2.h"
#include "art/part2_art.h"
#include "toolkit/retrace.h"

namespace parts::part2 {

PaletteCrossfadeEffect::PaletteCrossfadeEffect()
    : EffectModule(&PaletteCrossfadeEffect::palette_crossfade_frame),
      high_nibble_palette_(toolkit::Palette::from(art::part2::high_nibble_palette())),
      low_nibble_palette_(toolkit::Palette::from(art::part2::low_nibble_palette())) {}

uint8_t PaletteCrossfadeEffect::blend(uint8_t from, uint8_t to, uint8_t w) {
    uint8_t v = uint8_t(255 - w);
    // Each product is an 8 x 8-bit multiply whose high byte is taken.
    return uint8_t(((from * v) >> 8) + ((to * w) >> 8));
}

void PaletteCrossfadeEffect::palette_crossfade_frame(pc::Machine& m, uint16_t local_tick) {
    toolkit::wait_retrace(m);
    uint8_t w = uint8_t(local_tick & 0xFF);
    std::array<uint8_t, toolkit::Palette::kBytes> dac{};
    for (size_t j = 0; j < dac.size(); ++j)
        dac[j] = blend(high_nibble_palette_.bytes()[j], low_nibble_palette_.bytes()[j], w);
    toolkit::load_dac_block(m, 0, dac);
}

}  // namespace parts::part2
