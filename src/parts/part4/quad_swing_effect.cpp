#include "parts/part4/quad_swing_effect.h"

#include <algorithm>

#include "toolkit/projection_y_up.h"
#include "toolkit/rotation.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

constexpr std::array<int16_t, 4> kQuadX{-1280, 1280, -1280, 1280};
constexpr std::array<int16_t, 4> kQuadY{-1000, -1000, 1000, 1000};
constexpr std::array<int16_t, 4> kQuadZ{0, 0, 0, 0};
constexpr int16_t kFocal = 152;
constexpr uint8_t kColour = 0;

}  // namespace

// The driver only ever calls the first window with 0..69; past that the quad stays face-on.
std::array<toolkit::ScreenVertex, 4> QuadSwingEffect::corners(uint16_t t) const {
    t = std::min(t, kLastTick);
    uint16_t angle = uint16_t(kLastTick - t);
    int16_t distance = int16_t(6000 - 64 * (t + 1));
    std::array<int16_t, 4> x = kQuadX, y = kQuadY, z = kQuadZ;
    toolkit::PointArrays points{x, y, z};
    toolkit::rotate_x(points, 4, sine_.angle(angle));
    toolkit::project_points_y_up(points, 4, {kFocal, distance, 160, 100}, x, y);
    std::array<toolkit::ScreenVertex, 4> c;
    for (size_t i = 0; i < 4; ++i) c[i] = {x[i], y[i]};
    return c;
}

void QuadSwingEffect::quad_swing_frame(pc::Machine& m, uint16_t t) {
    auto c = corners(t);
    // Row 200, where the lower edge lies at the last tick, is the video memory after the
    // visible 64000 bytes.
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    toolkit::Triangle first{c[0], c[1], c[3]};
    toolkit::Triangle second{c[0], c[3], c[2]};
    toolkit::fill_triangle_linear(screen, first, kColour);
    toolkit::fill_triangle_linear(screen, second, kColour);
}

}  // namespace parts::part4
