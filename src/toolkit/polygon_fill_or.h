#pragma once
#include <cstdint>

#include "toolkit/flat_triangle.h"
#include "toolkit/polygon_fill.h"

namespace pc {
class Machine;
}

namespace toolkit {

// The OR form of fill_triangle into the page at 0000h: the bits to set go into the graphics
// controller's bit mask register, then the flat edge walk hands every row to fill_span_or.
// Expects write mode 3 and set/reset 0Fh; vertices on the screen.
void fill_triangle_or(pc::Machine& machine, Triangle& triangle, uint8_t or_value);

// First index with the smallest y among vertex(0)..vertex(n - 1): the running bound starts at
// 300 and only a strictly smaller y (unsigned) takes its place, so ties keep the earlier vertex.
template <class VertexFn>
uint16_t top_of_polygon(uint16_t n, VertexFn&& vertex) {
    uint16_t top = 0, bound = 300;
    for (uint16_t i = 0; i < n; ++i) {
        uint16_t y = uint16_t(vertex(i).y);
        if (y < bound) {
            bound = y;
            top = i;
        }
    }
    return top;
}

// A convex polygon that lies wholly on the screen, vertex(i) for i = 0..n - 1 in order along its
// outline, cut from its top vertex into n - 2 triangles by the zig-zag walk and ORed in with
// fill_triangle_or. No clipping and no test for degenerate outlines.
template <class VertexFn>
void fill_polygon_or(pc::Machine& machine, uint16_t n, VertexFn&& vertex, uint8_t or_value) {
    if (n == 0) return;
    zigzag_triangles(n, top_of_polygon(n, vertex),
                     [&](uint16_t apex, uint16_t next, uint16_t prev) {
                         Triangle t{vertex(apex), vertex(next), vertex(prev)};
                         fill_triangle_or(machine, t, or_value);
                     });
}

}  // namespace toolkit
