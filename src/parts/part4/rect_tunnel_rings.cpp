#include "parts/part4/rect_tunnel_rings.h"

#include <algorithm>

#include "art/part4.h"
#include "pc/machine.h"
#include "toolkit/palette.h"
#include "toolkit/planar_pages.h"
#include "toolkit/planar_span.h"
#include "toolkit/retrace.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

constexpr uint16_t kPaletteColours = 17;
constexpr int16_t kRingHalfWidth = 500, kRingHalfHeight = 300;
constexpr int16_t kFocal = 800, kDistance = 1600;

RingColour cycle_entry(int j) {
    if (j <= 7) return {uint8_t(56 - 8 * j), 0, uint8_t(8 * j)};
    if (j == 8) return {0, 0, 60};
    if (j <= 16) return {0, uint8_t(4 * (j - 8)), uint8_t(60 - 4 * (j - 8))};
    if (j <= 23)
        return {uint8_t(4 * (j - 16)), uint8_t(32 + 4 * (j - 16)), uint8_t(28 - 4 * (j - 16))};
    return {uint8_t(32 + 4 * (j - 24)), uint8_t(56 - 8 * (j - 24)), 0};
}

int16_t project(int16_t c, int16_t d) {
    return int16_t((int32_t(c) * kFocal) / d);
}

}  // namespace

RingColour ring_colour(int entry) {
    return cycle_entry(entry % 32);
}

uint16_t ring_flag(uint16_t entry) {
    return entry >= 17 && entry <= 154 ? 1 : 0;
}

void load_ring_palette(pc::Machine& m, uint8_t phase) {
    std::array<uint8_t, kPaletteColours * 3> colours;
    for (int k = 0; k < kPaletteColours; ++k) {
        RingColour c = ring_colour(phase + k);
        int factor = 255 - 12 * k;
        colours[size_t(k) * 3] = uint8_t(c.r * factor / 256);
        colours[size_t(k) * 3 + 1] = uint8_t(c.g * factor / 256);
        colours[size_t(k) * 3 + 2] = uint8_t(c.b * factor / 256);
    }
    toolkit::load_dac_block(m, kFirstRingColour, colours);
}

// Every fourth tick each ring takes over the path entry, flag and palette entry of the ring
// behind it. Past the window's end the rings stay on the last entries the tables have.
void build_rings(TunnelRings& r, uint16_t u, const TunnelView& view) {
    uint16_t i0 = std::min<uint16_t>(uint16_t(u >> 2), kLastFirstEntry);
    auto px = art::part4::tunnel_path_x(), py = art::part4::tunnel_path_y();
    int16_t origin_x = view.follow_camera ? px[i0] : 0, origin_y = view.follow_camera ? py[i0] : 0;
    r.x[0] = view.half.left, r.x[1] = view.half.right;
    r.y[0] = view.half.top, r.y[1] = view.half.bottom;
    int16_t depth = int16_t((3 - (u & 3)) * 256);
    for (int k = 0; k < kTunnelRings; ++k) {
        int16_t cx = int16_t(px[size_t(i0 + k)] - origin_x),
                cy = int16_t(py[size_t(i0 + k)] - origin_y);
        size_t a = size_t(2 + 2 * k);
        r.x[a] = int16_t(cx - kRingHalfWidth), r.x[a + 1] = int16_t(cx + kRingHalfWidth);
        r.y[a] = int16_t(cy - kRingHalfHeight), r.y[a + 1] = int16_t(cy + kRingHalfHeight);
        r.z[size_t(2 * k)] = r.z[size_t(2 * k + 1)] = int16_t(depth + 1024 * k);
    }
    for (int k = 0; k <= kTunnelRings; ++k) r.flags[size_t(k)] = ring_flag(uint16_t(i0 + k));
}

void project_rings(TunnelRings& r, int16_t centre_y) {
    for (size_t i = 0; i < r.z.size(); ++i) {
        int16_t d = int16_t(r.z[i] + kDistance);
        r.x[i + 2] = int16_t(project(r.x[i + 2], d) + 160);
        r.y[i + 2] = int16_t((project(r.y[i + 2], d) >> 1) + centre_y);
    }
}

void RectFill::fill_column(pc::Machine& m, uint16_t first, uint16_t rows, uint16_t column,
                           uint8_t mask, uint8_t colour) const {
    toolkit::set_map_mask(m, mask);
    uint16_t at = uint16_t(first + column);
    for (uint16_t r = 0; r < rows; ++r, at = uint16_t(at + 80))
        m.write8(toolkit::kVideoSegment, at, colour);
}

void RectFill::fill_rect_clipped(pc::Machine& m, int16_t x0, int16_t x1, int16_t y0, int16_t y1,
                                 uint8_t colour) const {
    x0 = std::max(x0, clip.left), x1 = std::min(x1, clip.right);
    y0 = std::max(y0, clip.top), y1 = std::min(y1, clip.bottom);
    if (x0 > x1 || y0 > y1) return;
    uint16_t rows = uint16_t(y1 - y0 + 1);
    uint16_t bl = uint16_t(x0) >> 2, br = uint16_t(x1) >> 2;
    uint16_t first = uint16_t(row_table_[y0] + draw_page_);
    if (bl == br) {
        fill_column(m, first, rows, bl, toolkit::plane_range_mask(x0 & 3, x1 & 3), colour);
        return;
    }
    if (br > bl + 1) {
        toolkit::set_map_mask(m, 0x0F);
        for (uint16_t r = 0, at = first; r < rows; ++r, at = uint16_t(at + 80))
            m.fill_bytes(toolkit::kVideoSegment, uint16_t(at + bl + 1), uint16_t(br - bl - 1),
                         colour);
    }
    fill_column(m, first, rows, bl, toolkit::plane_range_mask(x0 & 3, 3), colour);
    fill_column(m, first, rows, br, toolkit::plane_range_mask(0, x1 & 3), colour);
}

void draw_rect_tunnel(pc::Machine& m, uint16_t u, const TunnelView& view, uint16_t draw_page,
                      uint8_t& colour_phase) {
    // The page now shown was drawn by the previous call, with the previous phase.
    load_ring_palette(m, colour_phase);
    RectFill fill(draw_page);
    fill.clip = view.half;
    colour_phase = uint8_t((u >> 2) & 31);

    TunnelRings r;
    build_rings(r, u, view);
    project_rings(r, view.centre_y);
    uint8_t ring_colour = kFirstRingColour;
    for (int k = 0; k < kTunnelRings; ++k, ++ring_colour) {
        uint8_t c = r.flags[size_t(k)] ? ring_colour : 0;
        int p = k - 1;
        fill.fill_rect_clipped(m, r.left(p), r.right(p), r.top(p), int16_t(r.top(k) - 1), c);
        fill.fill_rect_clipped(m, int16_t(r.right(k) + 1), r.right(p), r.top(k), r.bottom(k), c);
        fill.fill_rect_clipped(m, r.left(p), r.right(p), int16_t(r.bottom(k) - 1),
                               int16_t(r.bottom(p) - 1), c);
        fill.fill_rect_clipped(m, r.left(p), int16_t(r.left(k) - 1), r.top(k), r.bottom(k), c);
        fill.clip = {std::max(fill.clip.left, r.left(k)), std::min(fill.clip.right, r.right(k)),
                     std::max(fill.clip.top, r.top(k)), std::min(fill.clip.bottom, r.bottom(k))};
    }
    int last = kTunnelRings - 1;
    fill.fill_rect_clipped(m, r.left(last), r.right(last), r.top(last), r.bottom(last),
                           r.flags[kTunnelRings] ? kCentreColour : 0);
}

void flip_rect_pages(pc::Machine& m, uint16_t& draw_page) {
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, draw_page);
    draw_page ^= 0x4000;
    toolkit::wait_retrace(m);
}

}  // namespace parts::part4
