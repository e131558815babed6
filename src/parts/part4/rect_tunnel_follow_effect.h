#pragma once
#include <cstdint>

#include "runtime/effect_module.h"

namespace parts::part4 {

// Part four's sixth window: the band is stretched up from the lower into the upper half of
// the screen; the rectangle tunnel then runs in the lower half with the camera following the
// path, ring 0 always centred; at the close the band is stretched down over the whole screen
// while its colours fade.
class RectTunnelFollowEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kIntroTicks = 100;
    static constexpr uint16_t kOutroStart = 736;
    // The outro's last in-window tick; later ticks draw it again.
    static constexpr uint16_t kLastOutro = 843 - kOutroStart;

    RectTunnelFollowEffect() : EffectModule(&RectTunnelFollowEffect::rect_tunnel_follow_frame) {}

    // The band's vertical step for R rows: q = 100 div R, and the top byte of the fraction.
    struct Stretch {
        uint16_t whole;
        uint8_t fraction;
    };
    static Stretch stretch_step(uint16_t rows);

    uint16_t draw_page() const { return draw_page_; }
    uint8_t stage() const { return stage_; }

  private:
    void rect_tunnel_follow_frame(pc::Machine& machine, uint16_t local_tick);
    void intro_frame(pc::Machine& machine, uint16_t t);
    void tunnel_frame(pc::Machine& machine, uint16_t u);
    void outro_frame(pc::Machine& machine, uint16_t v);
    void band_stretch(pc::Machine& machine, uint16_t first_row, uint16_t rows, Stretch step);

    uint16_t draw_page_ = 0;
    bool intro_cleared_ = false;
    uint8_t stage_ = 0;  // 1 after the first tunnel call, 2 after the first outro call
    uint8_t fade_ = 0x80;
    uint8_t colour_phase_ = 0;
};

}  // namespace parts::part4
