#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>

#include "toolkit/flat_triangle.h"

namespace pc {
class Machine;
}

namespace toolkit {

// A module's two clip buffer pairs. The caller puts its polygon (cyclic order, either winding)
// into pair A; the clip passes go A->B->A->B->A, so the clipped polygon ends in pair A again.
struct PolygonBuffers {
    static constexpr uint16_t kCapacity = 30;
    std::array<int16_t, kCapacity> ax{}, ay{};
    uint16_t n = 0;
    std::array<int16_t, kCapacity> bx{}, by{};
    uint16_t m = 0;

    void set(std::initializer_list<ScreenVertex> polygon);
};

// Clips pair A against x = 0, x = 319, y = 0 and y = 199 in turn (Sutherland-Hodgman).
// False when a pass leaves 2 vertices or fewer. Appends beyond the capacity are dropped; a
// convex polygon of up to 26 vertices never needs them.
bool clip_polygon(PolygonBuffers& buffers);

// First index with the smallest y (unsigned), the scan's running minimum starting at 300.
uint16_t top_vertex(const PolygonBuffers& buffers);

// The zig-zag triangulation from vertex `top` of an n-gon (n >= 3): triangle(apex, next, prev)
// n - 2 times, vertex indices into pair A.
template <class TriangleFn>
void zigzag_triangles(uint16_t n, uint16_t top, TriangleFn&& triangle) {
    auto wrap = [n](int i) { return uint16_t(i < 0 ? n - 1 : i >= n ? 0 : i); };
    int apex = top, next = wrap(top + 1), prev = wrap(top - 1), dir = -1;
    // A well-formed polygon stops after n - 2 triangles; the bound keeps any input finite.
    for (int drawn = 0; drawn < PolygonBuffers::kCapacity; ++drawn) {
        triangle(uint16_t(apex), uint16_t(next), uint16_t(prev));
        int apex2 = prev, prev2 = next, next2 = wrap(prev + dir);
        dir = -dir;
        if (next == next2 || next == apex2 || next2 == apex2) return;
        apex = apex2;
        prev = prev2;
        next = next2;
    }
}

// Clips the polygon in pair A, drops it when it collapses to a vertical or horizontal line,
// and draws the rest as triangles through triangle(Triangle&).
template <class TriangleFn>
void fill_polygon(PolygonBuffers& b, TriangleFn&& fill) {
    if (!clip_polygon(b)) return;
    bool same_x = true, same_y = true;
    for (uint16_t i = 1; i < b.n; ++i) {
        same_x = same_x && b.ax[i] == b.ax[0];
        same_y = same_y && b.ay[i] == b.ay[0];
    }
    if (same_x || same_y) return;
    zigzag_triangles(b.n, top_vertex(b), [&](uint16_t apex, uint16_t next, uint16_t prev) {
        Triangle t{{{b.ax[apex], b.ay[apex]}, {b.ax[next], b.ay[next]}, {b.ax[prev], b.ay[prev]}}};
        fill(t);
    });
}

// The flat-coloured form into a planar page.
void fill_polygon(pc::Machine& machine, PolygonBuffers& buffers, uint16_t draw_page,
                  uint16_t fill_colour);

}  // namespace toolkit
