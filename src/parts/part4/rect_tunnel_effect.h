#pragma once
#include <cstdint>

#include "runtime/effect_module.h"

namespace parts::part4 {

// Part four's fifth window: the band slides down into the lower half of the screen; then the
// upper half shows a tunnel of 16 rectangular frames rushing toward the viewer along a curving
// path, each a flat colour of a cycling, depth-darkened palette. Double-buffered on the pages
// the hexagon tunnel set up; sets no mode.
class RectTunnelEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kIntroTicks = 50;

    RectTunnelEffect() : EffectModule(&RectTunnelEffect::rect_tunnel_frame) {}

    uint16_t draw_page() const { return draw_page_; }

  private:
    void rect_tunnel_frame(pc::Machine& machine, uint16_t local_tick);
    void intro_frame(pc::Machine& machine, uint16_t t);
    void tunnel_frame(pc::Machine& machine, uint16_t u);

    uint16_t draw_page_ = 0;  // the page the next frame shows
    bool intro_cleared_ = false;
    bool band_placed_ = false;
    uint8_t colour_phase_ = 0;
};

}  // namespace parts::part4
