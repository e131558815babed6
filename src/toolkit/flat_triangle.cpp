#include "toolkit/flat_triangle.h"

#include "toolkit/linear_span.h"
#include "toolkit/planar_span.h"

namespace toolkit {

namespace {
constexpr uint16_t kPlanarPitch = 80;
constexpr uint16_t kLinearPitch = 320;
}  // namespace

void fill_triangle(pc::Machine& m, Triangle& t, uint16_t draw_page, uint16_t fill_colour) {
    walk_flat_triangle(t, kPlanarPitch, [&](uint16_t left, uint16_t right, uint16_t row) {
        fill_span_planar(m, left, right, row, draw_page, fill_colour);
    });
}

void fill_triangle_linear(Segment frame, Triangle& t, uint8_t colour) {
    walk_flat_triangle(t, kLinearPitch, [&](uint16_t left, uint16_t right, uint16_t row) {
        fill_span_linear(frame, int16_t(left), int16_t(right), row, colour);
    });
}

}  // namespace toolkit
