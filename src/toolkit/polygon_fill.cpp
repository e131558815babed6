#include "toolkit/polygon_fill.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr uint16_t kRight = 319;
constexpr uint16_t kBottom = 199;

// One clip boundary: the coordinate it tests, where it lies, and which test keeps a vertex.
struct Boundary {
    bool tests_y;
    int16_t bound;
    bool keeps_below;  // x <= 319 / y <= 199 (unsigned); otherwise x >= 0 / y >= 0 (signed)

    bool inside(int16_t t) const { return keeps_below ? uint16_t(t) <= uint16_t(bound) : t >= 0; }
};

struct VertexArrays {
    std::array<int16_t, PolygonBuffers::kCapacity>& x;
    std::array<int16_t, PolygonBuffers::kCapacity>& y;
    uint16_t& count;

    void append(int16_t vx, int16_t vy) {
        if (count >= PolygonBuffers::kCapacity) return;
        x[count] = vx;
        y[count] = vy;
        ++count;
    }
};

// Coordinate o at the crossing: oi + (bound - ti) * (oj - oi) / (tj - ti).
int16_t crossing(int16_t ti, int16_t tj, int16_t oi, int16_t oj, int16_t bound) {
    int32_t product = int32_t(int16_t(bound - ti)) * int16_t(oj - oi);
    int16_t divisor = int16_t(tj - ti);  // never 0 for ends on opposite sides in range
    int16_t quotient = divisor == 0 ? 0 : int16_t(product / divisor);
    return int16_t(oi + quotient);
}

bool clip_pass(VertexArrays from, VertexArrays to, Boundary b) {
    to.count = 0;
    for (uint16_t i = 0; i < from.count; ++i) {
        uint16_t j = uint16_t(i + 1 == from.count ? 0 : i + 1);
        int16_t ti = b.tests_y ? from.y[i] : from.x[i];
        int16_t tj = b.tests_y ? from.y[j] : from.x[j];
        int16_t oi = b.tests_y ? from.x[i] : from.y[i];
        int16_t oj = b.tests_y ? from.x[j] : from.y[j];
        if (b.inside(ti)) to.append(from.x[i], from.y[i]);
        int32_t sides = int32_t(int16_t(ti - b.bound)) * int16_t(tj - b.bound);
        if (sides < 0) {
            int16_t o = crossing(ti, tj, oi, oj, b.bound);
            if (b.tests_y)
                to.append(o, b.bound);
            else
                to.append(b.bound, o);
        }
    }
    return to.count > 2;
}

}  // namespace

void PolygonBuffers::set(std::initializer_list<ScreenVertex> polygon) {
    n = 0;
    for (ScreenVertex v : polygon) {
        if (n == kCapacity) break;
        ax[n] = v.x;
        ay[n] = v.y;
        ++n;
    }
}

bool clip_polygon(PolygonBuffers& p) {
    p.n = std::min(p.n, PolygonBuffers::kCapacity);
    VertexArrays a{p.ax, p.ay, p.n}, b{p.bx, p.by, p.m};
    return clip_pass(a, b, {false, 0, false}) && clip_pass(b, a, {false, kRight, true}) &&
           clip_pass(a, b, {true, 0, false}) && clip_pass(b, a, {true, kBottom, true});
}

uint16_t top_vertex(const PolygonBuffers& p) {
    uint16_t top = 0, smallest = 300;
    for (uint16_t i = 0; i < p.n; ++i) {
        if (uint16_t(p.ay[i]) < smallest) {
            smallest = uint16_t(p.ay[i]);
            top = i;
        }
    }
    return top;
}

void fill_polygon(pc::Machine& m, PolygonBuffers& buffers, uint16_t draw_page,
                  uint16_t fill_colour) {
    fill_polygon(buffers, [&](Triangle& t) { fill_triangle(m, t, draw_page, fill_colour); });
}

}  // namespace toolkit
