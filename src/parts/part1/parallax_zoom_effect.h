#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/planar_pages.h"

namespace parts::part1 {

// Three layers of one two-colour pattern at three depths scroll and zoom over each other in
// the 16-colour planar mode, each layer one bit plane (far plane 2, middle 1, near 0), every
// pixel row shown on four scan lines (320x100). Plane 3 carries a curtain that comes down one
// row per tick, stays while the layer colours turn green behind it, and goes up again. At the
// end the camera zooms in until the pattern fills the screen in large blocks. Two pages at
// 0000h and 4000h, switched through the start address.
class ParallaxZoomEffect final : public runtime::EffectModule {
  public:
    struct Camera {
        int16_t x, y, s;  // s: the zoom
    };
    // A layer's texture window across and down the screen.
    struct LayerWindow {
        int16_t u_lo, u_hi, v_lo, v_hi;
    };
    static constexpr std::array<int16_t, 3> kLayerDepths{1000, 500, 300};  // far, middle, near

    explicit ParallaxZoomEffect(const runtime::SharedBlockRecords& blocks);

    static Camera camera(uint16_t t);
    static LayerWindow project_layer_bounds(const Camera& camera, int16_t depth);

    // 0 at load; 1 once the full palette is in, 2 after both curtains were filled, 3 after
    // the switch to green, 4 after both curtains were cleared.
    uint8_t phase() const { return phase_; }

  private:
    void parallax_zoom_init(pc::Machine& machine);
    void parallax_zoom_frame(pc::Machine& machine, uint16_t local_tick);

    void build_texture(pc::Machine& machine) const;
    void palette_and_curtain(pc::Machine& machine, uint16_t t);
    void write_curtain(pc::Machine& machine, uint16_t from, uint16_t count, bool down) const;
    void zero_latches(pc::Machine& machine) const;
    void draw_layer(pc::Machine& machine, const LayerWindow& window) const;

    const runtime::SharedBlockRecords& blocks_;
    std::array<uint8_t, 48> layer_palette_;
    toolkit::PlanarPages pages_{toolkit::PlanarPages::Phase::show_0000_first};
    uint8_t phase_ = 0;
};

}  // namespace parts::part1
