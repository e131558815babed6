#pragma once
#include <cstdint>

#include "runtime/effect_module.h"
#include "toolkit/palette.h"

namespace parts::part2 {

// Turns part one's last picture into the figure picture by the palette alone: the DAC fades
// from a palette that shows each pixel's high nibble to one that shows its low nibble.
class PaletteCrossfadeEffect final : public runtime::EffectModule {
  public:
    PaletteCrossfadeEffect();

    // Value j of the blend for weight w (the low byte of the local tick):
    // floor(A[j] (255 - w) / 256) + floor(B[j] w / 256).
    static uint8_t blend(uint8_t from, uint8_t to, uint8_t w);

  private:
    void palette_crossfade_frame(pc::Machine& m, uint16_t local_tick);

    toolkit::Palette high_nibble_palette_;  // A: part one's last palette
    toolkit::Palette low_nibble_palette_;   // B: the figure picture's colours
};

}  // namespace parts::part2
