#include "parts/part1/diagonal_wipe_effect.h"

#include "toolkit/flat_triangle.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part1 {

namespace {
// The triangles' short legs stop at the screen's last row once the window is overtaken.
constexpr int16_t kLastRow = 199;
constexpr int16_t kLastColumn = 319;
}  // namespace

void DiagonalWipeEffect::diagonal_wipe_frame(pc::Machine& m, uint16_t t) {
    int16_t h = t >= 100 ? kLastRow : int16_t(2 * t);
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    toolkit::Triangle top_left{{{0, 0}, {0, h}, {kLastColumn, 0}}};
    toolkit::fill_triangle_linear(screen, top_left, kWipeColour);
    toolkit::Triangle bottom_right{
        {{0, kLastRow}, {kLastColumn, kLastRow}, {kLastColumn, int16_t(kLastRow - h)}}};
    toolkit::fill_triangle_linear(screen, bottom_right, kWipeColour);
}

}  // namespace parts::part1
