#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "toolkit/planar_pages.h"
#include "toolkit/polygon_fill.h"
#include "toolkit/sine_table.h"

namespace parts::part4 {

// Part four's fourth window, over the band the hexagon tunnel left: 16 octagonal rings, each
// turned by 22.5 degrees against its neighbours, joined by bands of triangles that point from
// each ring to the next nearer one; the tunnel turns, flows toward the viewer a ring every
// four ticks, grows ring by ring at the start and shrinks from the far end at the close, in
// two green ramps brighter toward the viewer. Sets no mode; double-buffered.
class OctagonTunnelEffect final : public runtime::EffectModule {
  public:
    static constexpr int kRings = 16;
    static constexpr int kRingPoints = 8;
    static constexpr int kPoints = kRings * kRingPoints;

    OctagonTunnelEffect()
        : EffectModule(runtime::EntryKind::run_once_entry,
                       &OctagonTunnelEffect::octagon_tunnel_init,
                       &OctagonTunnelEffect::octagon_tunnel_frame) {}

    // The set-up's DAC colours 0..127: (i >> 2, i, i >> 4), then ((i >> 1) + (i >> 2), i, i >> 4).
    static std::array<uint8_t, 128 * 3> green_ramps();

    // One segment of a frame: the ring it starts at, its colour and which triangle set it uses.
    struct Segment {
        int16_t ring;
        uint16_t colour;
        bool set_a;
    };
    // The segments tick t draws, far to near (at most 15).
    struct Plan {
        int16_t count = 0;
        std::array<Segment, 15> segments{};
    };
    static Plan plan(uint16_t t);

  private:
    void octagon_tunnel_init(pc::Machine& machine);
    void octagon_tunnel_frame(pc::Machine& machine, uint16_t local_tick);

    void build_rings(uint16_t t);
    void draw_triangles(pc::Machine& machine, int16_t ring, bool set_a, uint16_t colour);

    std::array<int16_t, kPoints> x_{}, y_{}, z_{};
    toolkit::SineTable sine_;
    toolkit::PlanarPages pages_;
    toolkit::PolygonBuffers polygon_;
};

}  // namespace parts::part4
