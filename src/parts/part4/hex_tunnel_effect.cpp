#include "parts/part4/hex_tunnel_effect.h"

#include <algorithm>

#include "art/part4.h"
#include "parts/part4/band_video.h"
#include "pc/machine.h"
#include "toolkit/latch_copy.h"
#include "toolkit/palette.h"
#include "toolkit/planar_span.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/rotation.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

// Radius 1000, point 0 straight up.
constexpr std::array<int16_t, 6> kHexX{0, 866, 866, 0, -866, -866};
constexpr std::array<int16_t, 6> kHexY{1000, 500, -500, -1000, -500, 500};
constexpr int kStoredRamp = 32;
constexpr int kMaxSegments = 15;
constexpr int16_t kLastFullQuarter = 110;  // from q = 111 on the far segments drop away
constexpr uint16_t kBandRevealRow = 50;
constexpr uint16_t kUpperClear = 50 * 80, kLowerClearAt = 150 * 80;

}  // namespace

HexTunnelEffect::HexTunnelEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &HexTunnelEffect::hex_tunnel_init,
                   &HexTunnelEffect::hex_tunnel_frame),
      blocks_(blocks) {
    for (int k = 0; k < kStoredRamp; ++k)
        colour_ramp_[size_t(k)] = {uint8_t(2 * k), uint8_t(k <= 15 ? 63 - 4 * k : 4 * k - 61),
                                   uint8_t(63 - 2 * k)};
}

// Up, down, up, down with period 64: entries 32..63 are 31..0, 64..127 repeat 0..63.
void HexTunnelEffect::build_colour_ramp() {
    for (int k = kStoredRamp; k < 2 * kStoredRamp; ++k)
        colour_ramp_[size_t(k)] = colour_ramp_[size_t(2 * kStoredRamp - 1 - k)];
    for (int k = 2 * kStoredRamp; k < kRampEntries; ++k)
        colour_ramp_[size_t(k)] = colour_ramp_[size_t(k - 2 * kStoredRamp)];
}

void HexTunnelEffect::hex_tunnel_init(pc::Machine& m) {
    build_colour_ramp();
    toolkit::set_unchained_mode(m);
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::rle_unpack(toolkit::RleStream::of(art::part4::band_picture()), block, 0);
    std::array<uint8_t, kBandColours * 3> colours;
    for (uint16_t i = 0; i < colours.size(); ++i) colours[i] = block.read8(i);
    toolkit::load_dac_block(m, kBandFirstColour, colours);
    store_band(m);
}

// Plane by plane: byte i of plane p is pixel 4i + p of the band's upper 100 rows, plus 200.
// The map mask is left at plane 3.
void HexTunnelEffect::store_band(pc::Machine& m) {
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    for (uint16_t p = 0; p < 4; ++p) {
        toolkit::set_map_mask(m, uint8_t(1 << p));
        const uint16_t from = uint16_t(toolkit::PaletteImage::kPixelOffset + p);
        screen.write_run_reading(block, kBandOffset, kBandBytes, [&](uint32_t i) {
            return uint8_t(block.read8(uint16_t(from + 4 * i)) + kBandFirstColour);
        });
    }
}

HexTunnelEffect::Segments HexTunnelEffect::segments(uint16_t t) {
    int16_t q = int16_t(uint16_t(t - kRevealTicks) / 4);
    int16_t skip = int16_t(std::max<int>(q - kLastFullQuarter, 0));
    int16_t count = int16_t(std::min<int>(q + 1, kMaxSegments) - skip);
    return {skip, count};
}

void HexTunnelEffect::hex_tunnel_frame(pc::Machine& m, uint16_t t) {
    if (t < kRevealTicks)
        reveal_band(m, t);
    else
        tunnel_frame(m, t);
}

void HexTunnelEffect::flip(pc::Machine& m) {
    pages_.flip_pages();
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, pages_.display_start);
    toolkit::wait_retrace(m);
}

// Even rows 50, 52, .. 148 fill from the top during ticks 0..49, odd rows 149, 147, .. 51 from
// the bottom during 50..99; both pages get every row reached so far.
void HexTunnelEffect::reveal_band(pc::Machine& m, uint16_t t) {
    flip(m);
    toolkit::set_map_mask(m, 0x0F);
    uint8_t mode = toolkit::select_write_mode_1(m);
    auto copy_row = [&](uint16_t band_row, uint16_t screen_row) {
        toolkit::latch_copy(m, uint16_t(kBandOffset + band_row * kPlanarPitch),
                            uint16_t(pages_.draw_page + row_table_[screen_row]), kPlanarPitch);
    };
    uint16_t even = std::min<uint16_t>(uint16_t(t + 1), kBandRows / 2);
    for (uint16_t i = 0; i < even; ++i) copy_row(uint16_t(2 * i), uint16_t(kBandRevealRow + 2 * i));
    if (t + 1 > kBandRows / 2)
        for (uint16_t i = 0; i <= t - kBandRows / 2; ++i)
            copy_row(uint16_t(kBandRows - 1 - 2 * i),
                     uint16_t(kBandRevealRow + kBandRows - 1 - 2 * i));
    toolkit::restore_graphics_mode(m, mode);
}

// Ring k's colour, 64 + (q mod 64) - k of the ramp, at brightness ((u mod 4) + 15k) / 256.
void HexTunnelEffect::compute_work_palette(uint16_t u) {
    uint16_t q = u / 4;
    for (int k = 0; k < kRings; ++k) {
        const Rgb& c = colour_ramp_[size_t(64 + q % 64 - k)];
        uint16_t brightness = uint16_t(u % 4 + 15 * k);
        work_palette_[size_t(k) * 3] = uint8_t(uint16_t(c.r * brightness) >> 8);
        work_palette_[size_t(k) * 3 + 1] = uint8_t(uint16_t(c.g * brightness) >> 8);
        work_palette_[size_t(k) * 3 + 2] = uint8_t(uint16_t(c.b * brightness) >> 8);
    }
}

// Ring 0 the farthest; within four ticks each ring comes 256 nearer and 12 toward -X.
void HexTunnelEffect::build_rings(uint16_t u) {
    int16_t h = int16_t(3 - u % 4);
    for (int g = 0; g < kRings; ++g)
        for (int i = 0; i < kRingPoints; ++i) {
            size_t p = size_t(kRingPoints * g + i);
            x_[p] = int16_t(kHexX[size_t(i)] + 384 + 12 * h - 48 * g);
            y_[p] = kHexY[size_t(i)];
            z_[p] = int16_t(16384 + 256 * h - 1024 * g);
        }
}

void HexTunnelEffect::fill_quad(pc::Machine& m, int a, int b, int c, int d) {
    polygon_.set({{x_[size_t(a)], y_[size_t(a)]},
                  {x_[size_t(b)], y_[size_t(b)]},
                  {x_[size_t(c)], y_[size_t(c)]},
                  {x_[size_t(d)], y_[size_t(d)]}});
    toolkit::fill_polygon(m, polygon_, pages_.draw_page, fill_colour_);
}

// Three of the six faces between ring j and ring j + 1; the parity picks which three.
void HexTunnelEffect::draw_segment(pc::Machine& m, int16_t j, bool parity) {
    int p = kRingPoints * j, q = p + kRingPoints;
    if (parity) {
        fill_quad(m, p + 0, p + 1, q + 1, q + 0);
        fill_quad(m, p + 2, p + 3, q + 3, q + 2);
        fill_quad(m, p + 4, p + 5, q + 5, q + 4);
    } else {
        fill_quad(m, p + 2, p + 1, q + 1, q + 2);
        fill_quad(m, p + 4, p + 3, q + 3, q + 4);
        fill_quad(m, p + 0, p + 5, q + 5, q + 0);
    }
}

void HexTunnelEffect::tunnel_frame(pc::Machine& m, uint16_t t) {
    uint16_t u = uint16_t(t - kRevealTicks), q = u / 4;
    Segments s = segments(t);
    flip(m);
    // The palette computed last call goes with the page that call drew, now on display.
    toolkit::load_dac_block(m, 1, work_palette_);
    compute_work_palette(u);
    build_rings(u);
    toolkit::PointArrays points{x_, y_, z_};
    toolkit::rotate_z(points, kPoints, sine_.angle(uint16_t(2 * (u % 180))));
    toolkit::project_points(points, kPoints);

    // All four planes: the first frame may follow the set-up, which leaves plane 3 alone.
    toolkit::set_map_mask(m, 0x0F);
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    screen.fill(pages_.draw_page, kUpperClear, 0);
    screen.fill(uint16_t(pages_.draw_page + kLowerClearAt), kUpperClear, 0);
    uint8_t mode = toolkit::select_write_mode_1(m);
    toolkit::latch_copy(m, kBandOffset, uint16_t(pages_.draw_page + row_table_[kBandRevealRow]),
                        kBandBytes);
    toolkit::restore_graphics_mode(m, mode);

    fill_colour_ = uint16_t(s.skip + 1);
    for (int16_t j = s.skip; j < s.skip + s.count; ++j) {
        draw_segment(m, j, ((q % 2) ^ (j % 2)) != 0);
        toolkit::set_map_mask(m, 0x0F);
        ++fill_colour_;
    }
}

}  // namespace parts::part4
