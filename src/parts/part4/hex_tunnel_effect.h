#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/planar_pages.h"
#include "toolkit/polygon_fill.h"
#include "toolkit/row_table.h"
#include "toolkit/sine_table.h"

namespace parts::part4 {

// Part four's third window: enters the unchained mode, keeps the upper half of band_picture in
// spare video memory and reveals it across the middle of the screen in an interlaced wipe;
// then a tunnel of 16 hexagonal rings, their side faces alternating like a lattice, turns
// about the view axis and streams toward the viewer over the band, coloured by a depth-cued
// palette that cycles through a colour ramp. Double-buffered on the planar pages.
class HexTunnelEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kRevealTicks = 100;
    static constexpr int kRings = 16;
    static constexpr int kRingPoints = 6;
    static constexpr int kPoints = kRings * kRingPoints;
    static constexpr int kRampEntries = 128;

    explicit HexTunnelEffect(const runtime::SharedBlockRecords& blocks);

    struct Rgb {
        uint8_t r, g, b;
        friend constexpr bool operator==(Rgb, Rgb) = default;
    };
    const std::array<Rgb, kRampEntries>& colour_ramp() const { return colour_ramp_; }
    // DAC colours 1..16 as the next frame writes them (computed one frame ahead).
    const std::array<uint8_t, 48>& work_palette() const { return work_palette_; }

    // Segments drawn at tick t: the first, and how many (none when the count is 0 or less).
    struct Segments {
        int16_t skip;
        int16_t count;
    };
    static Segments segments(uint16_t t);

  private:
    void hex_tunnel_init(pc::Machine& machine);
    void hex_tunnel_frame(pc::Machine& machine, uint16_t local_tick);

    void build_colour_ramp();
    void store_band(pc::Machine& machine);
    void flip(pc::Machine& machine);
    void reveal_band(pc::Machine& machine, uint16_t t);
    void tunnel_frame(pc::Machine& machine, uint16_t t);
    void compute_work_palette(uint16_t u);
    void build_rings(uint16_t u);
    void draw_segment(pc::Machine& machine, int16_t j, bool parity);
    void fill_quad(pc::Machine& machine, int a, int b, int c, int d);

    const runtime::SharedBlockRecords& blocks_;
    std::array<int16_t, kPoints> x_{}, y_{}, z_{};
    std::array<Rgb, kRampEntries> colour_ramp_{};
    std::array<uint8_t, 48> work_palette_{};
    toolkit::RowTable row_table_{80};
    toolkit::SineTable sine_;
    toolkit::PlanarPages pages_;
    uint16_t fill_colour_ = 0;
    toolkit::PolygonBuffers polygon_;
};

}  // namespace parts::part4
