#include "parts/part4/octagon_tunnel_effect.h"

#include <algorithm>

#include "parts/part4/band_video.h"
#include "toolkit/latch_copy.h"
#include "toolkit/palette.h"
#include "toolkit/planar_span.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/rotation.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

// Radius 1000: shape A at 45 k degrees, shape B turned a further 22.5.
constexpr std::array<int16_t, 8> kShapeAX{0, 707, 1000, 707, 0, -707, -1000, -707};
constexpr std::array<int16_t, 8> kShapeAY{1000, 707, 0, -707, -1000, -707, 0, 707};
constexpr std::array<int16_t, 8> kShapeBX{383, 924, 924, 383, -383, -924, -924, -383};
constexpr std::array<int16_t, 8> kShapeBY{924, 383, -383, -924, -924, -383, 383, 924};
constexpr int kMaxSegments = 15;
constexpr int kLastFullQuarter = 110;
constexpr uint16_t kClearBytes = 50 * 80;
constexpr uint16_t kLowerClearAt = 150 * 80, kBandAt = 50 * 80;

}  // namespace

std::array<uint8_t, 128 * 3> OctagonTunnelEffect::green_ramps() {
    std::array<uint8_t, 128 * 3> p{};
    for (int i = 0; i < 64; ++i) {
        uint8_t* c = &p[size_t(i) * 3];
        c[0] = uint8_t(i >> 2), c[1] = uint8_t(i), c[2] = uint8_t(i >> 4);
        c += 64 * 3;
        c[0] = uint8_t((i >> 1) + (i >> 2)), c[1] = uint8_t(i), c[2] = uint8_t(i >> 4);
    }
    return p;
}

void OctagonTunnelEffect::octagon_tunnel_init(pc::Machine& m) {
    toolkit::load_dac_block(m, 0, green_ramps());
}

// Segment g has colour (t AND 3) + 4g + 64 (parity XOR (g AND 1)) and uses set A exactly when
// that colour lies in 64..127, which is when ring g has shape A.
OctagonTunnelEffect::Plan OctagonTunnelEffect::plan(uint16_t t) {
    int q = t >> 2;
    int skip = std::max(q - kLastFullQuarter, 0);
    int n = std::min(q + 1, kMaxSegments) - skip;
    bool parity = (q & 1) != 0;
    uint16_t colour = uint16_t((t & 3) + 64 * parity);
    for (int g = 0; g < skip; ++g) {
        colour = uint16_t((colour + 4) ^ 64);
        parity = !parity;
    }
    Plan plan;
    for (int g = skip; g < skip + n; ++g) {
        plan.segments[size_t(plan.count++)] = {int16_t(g), colour, parity};
        colour = uint16_t((colour + 4) ^ 64);
        parity = !parity;
    }
    return plan;
}

void OctagonTunnelEffect::build_rings(uint16_t t) {
    int16_t p = int16_t((t & 3) ^ 3);
    int parity = (t >> 2) & 1;
    for (int g = 0; g < kRings; ++g) {
        bool shape_a = (parity ^ (g & 1)) == 1;
        const auto& sx = shape_a ? kShapeAX : kShapeBX;
        const auto& sy = shape_a ? kShapeAY : kShapeBY;
        for (int k = 0; k < kRingPoints; ++k) {
            size_t i = size_t(kRingPoints * g + k);
            x_[i] = int16_t(sx[size_t(k)] + 384 + 12 * p - 48 * g);
            y_[i] = sy[size_t(k)];
            z_[i] = int16_t(16384 + 256 * p - 1024 * g);
        }
    }
}

// Eight triangles with their base on ring g: set A points each at the ring g + 1 point above
// the base's first end, set B above its second.
void OctagonTunnelEffect::draw_triangles(pc::Machine& m, int16_t ring, bool set_a,
                                         uint16_t colour) {
    int p = kRingPoints * ring, q = p + kRingPoints;
    for (int k = 0; k < kRingPoints; ++k) {
        int next = (k + 1) % kRingPoints;
        int apex = q + (set_a ? k : next);
        polygon_.set({{x_[size_t(p + k)], y_[size_t(p + k)]},
                      {x_[size_t(p + next)], y_[size_t(p + next)]},
                      {x_[size_t(apex)], y_[size_t(apex)]}});
        toolkit::fill_polygon(m, polygon_, pages_.draw_page, colour);
    }
}

void OctagonTunnelEffect::octagon_tunnel_frame(pc::Machine& m, uint16_t t) {
    Plan segments = plan(t);
    pages_.flip_pages();
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, pages_.display_start);
    toolkit::wait_retrace(m);

    build_rings(t);
    toolkit::PointArrays points{x_, y_, z_};
    toolkit::rotate_z(points, kPoints, sine_.angle(uint16_t(2 * (t % 180))));
    toolkit::project_points(points, kPoints);

    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    screen.fill(pages_.draw_page, kClearBytes, 0);
    screen.fill(uint16_t(pages_.draw_page + kLowerClearAt), kClearBytes, 0);
    uint8_t mode = toolkit::select_write_mode_1(m);
    toolkit::latch_copy(m, kBandOffset, uint16_t(pages_.draw_page + kBandAt), kBandBytes);
    toolkit::restore_graphics_mode(m, mode);

    for (int16_t i = 0; i < segments.count; ++i) {
        const Segment& s = segments.segments[size_t(i)];
        draw_triangles(m, s.ring, s.set_a, s.colour);
        toolkit::set_map_mask(m, 0x0F);
    }
}

}  // namespace parts::part4
