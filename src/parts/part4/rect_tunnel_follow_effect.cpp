#include "parts/part4/rect_tunnel_follow_effect.h"

#include <algorithm>
#include <array>

#include "art/part4.h"
#include "parts/part4/band_video.h"
#include "parts/part4/rect_tunnel_rings.h"
#include "toolkit/latch_copy.h"
#include "toolkit/palette.h"
#include "toolkit/planar_span.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

constexpr uint16_t kHalfBytes = 100 * kPlanarPitch;  // 8000
constexpr uint16_t kPage = 0x4000;
constexpr uint16_t kPageEnd = 0x4000;  // a page's 16 KB, the 384 bytes past row 199 included
constexpr TunnelView kLowerHalf{{0, 319, 100, 199}, 150, true};
constexpr uint8_t kNoFade = 0x80;

}  // namespace

RectTunnelFollowEffect::Stretch RectTunnelFollowEffect::stretch_step(uint16_t rows) {
    uint16_t whole = uint16_t(kBandRows / rows);
    uint16_t fraction = uint16_t((uint32_t(kBandRows % rows) << 16) / rows);
    return {whole, uint8_t(fraction >> 8)};
}

void RectTunnelFollowEffect::band_stretch(pc::Machine& m, uint16_t first_row, uint16_t rows,
                                          Stretch step) {
    // Whole rows in all four planes, whatever bar's mask the tunnel before left.
    toolkit::set_map_mask(m, 0x0F);
    uint8_t mode = toolkit::select_write_mode_1(m);
    // s = s + q + the carry of the 8-bit fraction sum; the truncated fraction keeps s at
    // most 99.
    uint16_t s = 0;
    uint8_t accumulator = 0;
    for (uint16_t i = 0; i < rows; ++i) {
        toolkit::latch_copy(m, uint16_t(kBandOffset + s * kPlanarPitch),
                            uint16_t(draw_page_ + (first_row + i) * kPlanarPitch), kPlanarPitch);
        unsigned sum = unsigned(accumulator) + step.fraction;
        accumulator = uint8_t(sum);
        s = uint16_t(s + step.whole + (sum >> 8));
    }
    toolkit::restore_graphics_mode(m, mode);
}

void RectTunnelFollowEffect::rect_tunnel_follow_frame(pc::Machine& m, uint16_t t) {
    if (t < kIntroTicks)
        intro_frame(m, t);
    else if (t < kOutroStart)
        tunnel_frame(m, uint16_t(t - kIntroTicks));
    else
        outro_frame(m, std::min<uint16_t>(uint16_t(t - kOutroStart), kLastOutro));
}

// The band's bottom stays on row 199 while its top rises two rows a tick; from n = 50 it
// shrinks upward to rows 0..99.
void RectTunnelFollowEffect::intro_frame(pc::Machine& m, uint16_t t) {
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    // All four planes before the clear: an overtaken tunnel leaves a bar's mask.
    toolkit::set_map_mask(m, 0x0F);
    if (!intro_cleared_) {
        intro_cleared_ = true;
        screen.fill(0x0000, kHalfBytes, 0);
        screen.fill(kPage, kHalfBytes, 0);
    }
    flip_rect_pages(m, draw_page_);
    uint16_t n = uint16_t(t + 1);
    uint16_t rows = n < 50 ? uint16_t(2 * n + 100) : uint16_t(300 - 2 * n);
    uint16_t first = n < 50 ? uint16_t(100 - 2 * n) : 0;
    band_stretch(m, first, rows, stretch_step(rows));
    uint16_t end = uint16_t((first + rows) * kPlanarPitch);
    screen.fill(uint16_t(draw_page_ + end), uint32_t(kPageEnd - end), 0);
}

void RectTunnelFollowEffect::tunnel_frame(pc::Machine& m, uint16_t u) {
    flip_rect_pages(m, draw_page_);
    if (stage_ == 0) {
        stage_ = 1;
        // All four planes, also when the intro was overtaken and the last map mask written
        // was a bar's.
        toolkit::set_map_mask(m, 0x0F);
        uint8_t mode = toolkit::select_write_mode_1(m);
        for (uint16_t page : {uint16_t(0x0000), kPage})
            toolkit::latch_copy(m, kBandOffset, page, kBandBytes);
        toolkit::restore_graphics_mode(m, mode);
    }
    draw_rect_tunnel(m, u, kLowerHalf, draw_page_, colour_phase_);
}

// The band grows down from the top edge, past the screen's height once R passes 200, while
// its colours fade with the factor of the call that drew the page now shown.
void RectTunnelFollowEffect::outro_frame(pc::Machine& m, uint16_t v) {
    if (stage_ == 1) {
        stage_ = 2;
        toolkit::set_map_mask(m, 0x0F);
        toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
        screen.fill(kHalfBytes, kHalfBytes, 0);
        screen.fill(uint16_t(kPage + kHalfBytes), kHalfBytes, 0);
    }
    uint16_t rows = uint16_t(4 * v + 100);
    uint8_t g = uint8_t(128 - v);
    flip_rect_pages(m, draw_page_);
    uint8_t shown = fade_;
    fade_ = g;
    if (shown == kNoFade) return;
    auto band = art::part4::band_palette();
    std::array<uint8_t, kBandColours * 3> faded;
    uint8_t factor = uint8_t(2 * shown);
    for (size_t i = 0; i < faded.size(); ++i) faded[i] = uint8_t(band[i] * factor / 256);
    toolkit::load_dac_block(m, kBandFirstColour, faded);
    band_stretch(m, 0, std::min<uint16_t>(rows, 200), stretch_step(rows));
}

}  // namespace parts::part4
