#include "parts/part4/rect_tunnel_effect.h"

#include "parts/part4/band_video.h"
#include "parts/part4/rect_tunnel_rings.h"
#include "toolkit/latch_copy.h"
#include "toolkit/planar_span.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

constexpr uint16_t kHalfClear = 50 * kPlanarPitch;   // rows 0..49 or 150..199: 4000 bytes
constexpr uint16_t kLowerHalf = 100 * kPlanarPitch;  // 1F40h
constexpr TunnelView kUpperHalf{{0, 319, 0, 99}, 50, false};

}  // namespace

void RectTunnelEffect::rect_tunnel_frame(pc::Machine& m, uint16_t t) {
    if (t < kIntroTicks)
        intro_frame(m, t);
    else
        tunnel_frame(m, uint16_t(t - kIntroTicks));
}

// The band moves down a row a tick, from rows 50..149 to rows 99..198; the rows below it stay
// as the first call cleared them.
void RectTunnelEffect::intro_frame(pc::Machine& m, uint16_t t) {
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    if (!intro_cleared_) {
        intro_cleared_ = true;
        for (uint16_t page : {uint16_t(0x0000), uint16_t(0x4000)}) {
            screen.fill(page, kHalfClear, 0);
            screen.fill(uint16_t(page + 150 * kPlanarPitch), kHalfClear, 0);
        }
    }
    toolkit::set_map_mask(m, 0x0F);
    flip_rect_pages(m, draw_page_);
    uint16_t band_row = uint16_t(t + 50);
    screen.fill(draw_page_, uint32_t(band_row) * kPlanarPitch, 0);
    uint8_t mode = toolkit::select_write_mode_1(m);
    toolkit::latch_copy(m, kBandOffset, uint16_t(draw_page_ + band_row * kPlanarPitch), kBandBytes);
    toolkit::restore_graphics_mode(m, mode);
}

void RectTunnelEffect::tunnel_frame(pc::Machine& m, uint16_t u) {
    flip_rect_pages(m, draw_page_);
    if (!band_placed_) {
        // The lower half is never drawn again.
        band_placed_ = true;
        uint8_t mode = toolkit::select_write_mode_1(m);
        for (uint16_t page : {uint16_t(0x0000), uint16_t(0x4000)})
            toolkit::latch_copy(m, kBandOffset, uint16_t(page + kLowerHalf), kBandBytes);
        toolkit::restore_graphics_mode(m, mode);
    }
    draw_rect_tunnel(m, u, kUpperHalf, draw_page_, colour_phase_);
}

}  // namespace parts::part4
