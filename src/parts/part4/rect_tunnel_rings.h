#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/row_table.h"

namespace pc {
class Machine;
}

namespace parts::part4 {

// The rectangle tunnel that both rectangle modules draw: 16 rectangular rings along a curving
// path, each a flat colour of a cycling, depth-darkened palette, drawn from near to far as
// four bars inside a clip rectangle that shrinks to each ring in turn.

inline constexpr int kTunnelRings = 16;
inline constexpr uint16_t kTunnelPathEntries = 175;
// i0 + 16 stays within the 175-entry tables up to this first entry.
inline constexpr uint16_t kLastFirstEntry = kTunnelPathEntries - 1 - kTunnelRings;
inline constexpr uint8_t kFirstRingColour = 32;
inline constexpr uint8_t kCentreColour = 48;

// Inclusive bounds, compared signed.
struct ClipRect {
    int16_t left, right, top, bottom;
};

// The half of the screen the tunnel draws into and where its centre projects.
struct TunnelView {
    ClipRect half;       // also ring -1
    int16_t centre_y;    // 50 or 150
    bool follow_camera;  // the path taken relative to ring 0, which stays centred
};

// Ring k is points 2k and 2k + 1 (left/top, right/bottom), preceded in X and Y by ring -1.
struct TunnelRings {
    std::array<int16_t, 2 + 2 * kTunnelRings> x{}, y{};
    std::array<int16_t, 2 * kTunnelRings> z{};
    std::array<uint16_t, kTunnelRings + 1> flags{};

    int16_t left(int k) const { return x[size_t(2 + 2 * k)]; }
    int16_t right(int k) const { return x[size_t(3 + 2 * k)]; }
    int16_t top(int k) const { return y[size_t(2 + 2 * k)]; }
    int16_t bottom(int k) const { return y[size_t(3 + 2 * k)]; }
};

// ring_colour_cycle: 64 DAC colours, red through blue and green back to red, twice.
struct RingColour {
    uint8_t r, g, b;
};
RingColour ring_colour(int entry);
// 0 for the first 17 and the last 20 entries: the tunnel starts and ends black.
uint16_t ring_flag(uint16_t entry);

// DAC colours 32..48: entry (phase + k) of the cycle at brightness (255 - 12k) / 256.
void load_ring_palette(pc::Machine& machine, uint8_t phase);

// Rings of tunnel tick u (u >> 2 clamped so that no table is read past its end): depth,
// centres on the path, flags.
void build_rings(TunnelRings& rings, uint16_t u, const TunnelView& view);
// In place: x = X 800 / (Z + 1600) + 160, y = floor((Y 800 / (Z + 1600)) / 2) + centre_y.
void project_rings(TunnelRings& rings, int16_t centre_y);

class RectFill {
  public:
    explicit RectFill(uint16_t draw_page) : draw_page_(draw_page) {}
    ClipRect clip{};

    // x0..x1, y0..y1 inclusive, clipped to `clip`; a whole byte (four pixels) at a time with
    // the end bytes through their map masks.
    void fill_rect_clipped(pc::Machine& machine, int16_t x0, int16_t x1, int16_t y0, int16_t y1,
                           uint8_t colour) const;

  private:
    void fill_column(pc::Machine& machine, uint16_t first, uint16_t rows, uint16_t column,
                     uint8_t mask, uint8_t colour) const;

    uint16_t draw_page_;
    toolkit::RowTable row_table_{80};
};

// Steps of a tunnel frame after the page flip: the palette of the previous call's phase,
// the rings of tick u, and the bars and centre into `draw_page`. `colour_phase` holds the
// previous call's phase on entry and this call's on return.
void draw_rect_tunnel(pc::Machine& machine, uint16_t u, const TunnelView& view, uint16_t draw_page,
                      uint8_t& colour_phase);

// The page flip of both modules: wait while the retrace lasts, show `draw_page`, draw into
// the other page from now on, wait for the next retrace.
void flip_rect_pages(pc::Machine& machine, uint16_t& draw_page);

}  // namespace parts::part4
