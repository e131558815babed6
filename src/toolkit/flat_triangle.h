#pragma once
#include <array>
#include <cstdint>

#include "toolkit/segment.h"
#include "toolkit/triangle_edges.h"

namespace pc {
class Machine;
}

namespace toolkit {

struct ScreenVertex {
    int16_t x;
    int16_t y;
    friend constexpr bool operator==(ScreenVertex, ScreenVertex) = default;
};

// The caller's three vertex variables; the fill sorts them in place.
using Triangle = std::array<ScreenVertex, 3>;

// The flat edge walk: rows y0..y2 inclusive, one span per row, edges in 10.6. The rows
// y0..y1-1 lie between the edges 0-1 and 0-2, the rows y1..y2 between 0-2 (continued) and 1-2.
// Each span's ends are ordered by an unsigned comparison and handed to
// span(left, right, row_offset), the row offset starting at y0 * pitch and growing by pitch.
template <class SpanFn>
void walk_flat_triangle(Triangle& t, uint16_t pitch, SpanFn&& span) {
    sort_by_y(t[0], t[1], t[2]);
    const ScreenVertex v0 = t[0], v1 = t[1], v2 = t[2];
    const TriangleEdges edges = triangle_edges(v0, v1, v2);
    int16_t e01 = edge_start(v0.x);
    int16_t e02 = e01;
    int16_t e12 = edge_start(v1.x);
    uint16_t row = uint16_t(v0.y * pitch);

    auto draw = [&](int16_t a, int16_t b) {
        uint16_t ca = uint16_t(edge_column(a)), cb = uint16_t(edge_column(b));
        if (ca <= cb)
            span(ca, cb, row);
        else
            span(cb, ca, row);
    };
    for (uint16_t n = edges.upper_height; n != 0; --n) {
        draw(e01, e02);
        e01 = int16_t(e01 + edges.upper_slope);
        e02 = int16_t(e02 + edges.long_slope);
        row = uint16_t(row + pitch);
    }
    for (uint32_t n = uint32_t(edges.lower_height) + 1; n != 0; --n) {
        draw(e02, e12);
        e12 = int16_t(e12 + edges.lower_slope);
        e02 = int16_t(e02 + edges.long_slope);
        row = uint16_t(row + pitch);
    }
}

// Into a planar page: rows 80 bytes apart, spans through fill_span_planar. Vertices on the
// 320x200 screen.
void fill_triangle(pc::Machine& machine, Triangle& triangle, uint16_t draw_page,
                   uint16_t fill_colour);

// Into a linear 320-byte-per-row frame (the work buffer or mode 13h video memory), spans
// through fill_span_linear.
void fill_triangle_linear(Segment frame, Triangle& triangle, uint8_t colour);

}  // namespace toolkit
