#pragma once
#include <cstdint>

#include "parts/credits/light_pass.h"
#include "runtime/effect_module.h"

namespace pc {
class Machine;
}

namespace parts::credits {

// Window 3: a tumbling object between two small glowing cubes, the lights, whose colours
// follow the levels of the music's first four channels. The faces are drawn once in fixed
// colour numbers and lit through the palette; a shadow sets bit 6 (light A) or 7 (light B) in
// the pixels it covers, which selects a bank where that light is weaker. Each frame shows what
// the call before drew, with the palette built for it, from a display page at 8000h whose start
// bounces the picture in and swings it out.
class ShadowLightsEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kDisplayPage = 0x8000;
    static constexpr uint16_t kPageBytes = 16000;

    ShadowLightsEffect();
    // Tracks other than the stored animation, for tests.
    ShadowLightsEffect(const LightTrack& light_a, const LightTrack& light_b);

    // Display-start offset from the page at local tick t: the bounce until 300, rest until 700,
    // then the swing; past the window the swing's last entry (the picture above the screen).
    static uint16_t display_offset(uint16_t t);

    const LightPalette& light_palette() const { return light_palette_; }

  private:
    void shadow_lights_init(pc::Machine& machine);
    void shadow_lights_frame(pc::Machine& machine, uint16_t local_tick);
    void show_last_frame(pc::Machine& machine);

    LightTrack light_a_;
    LightTrack light_b_;
    LightPalette light_palette_{};  // all zeros at load: the first frame shows black
};

}  // namespace parts::credits
