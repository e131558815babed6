#include "toolkit/textured_triangle.h"

#include "toolkit/triangle_edges.h"

namespace toolkit {

namespace {

constexpr uint16_t kPitch = 320;
constexpr uint16_t kHalf = 0x8000;

// A running 16.16 coordinate, starting in the middle of its texel.
constexpr FixedPosition texel_position(int16_t coordinate) {
    return {uint16_t(coordinate), kHalf};
}

// u and v along one edge.
struct EdgeTexels {
    FixedPosition u, v;
    TexelStep du, dv;

    EdgeTexels(const TexturedVertex& from, const TexturedVertex& to, uint16_t height)
        : u(texel_position(from.u)), v(texel_position(from.v)) {
        if (height == 0) return;  // the edge draws at most one row: no step is used
        du = texel_edge_step(int16_t(to.u - from.u), height);
        dv = texel_edge_step(int16_t(to.v - from.v), height);
    }
    void step() {
        u.add(du);
        v.add(dv);
    }
};

uint16_t magnitude(int16_t d) {
    return d < 0 ? uint16_t(-uint16_t(d)) : uint16_t(d);
}

}  // namespace

TexelStep texel_step_magnitude(int16_t d, uint16_t n) {
    return FixedStep::ratio(magnitude(d), n);
}

TexelStep texel_edge_step(int16_t d, uint16_t n) {
    TexelStep s = texel_step_magnitude(d, n);
    if (d < 0) s = {uint16_t(~s.integer), uint16_t(~s.fraction)};
    return s;
}

uint8_t TextureView::texel(uint16_t u, uint16_t v) const {
    if (v >= rows.size()) return 0;
    uint16_t address = uint16_t(rows[v] + u);
    return address < texels.size() ? texels[address] : 0;
}

namespace {

// The span with the texel fetched by fetch(u, v).
template <class Fetch>
void textured_span(Segment frame, uint16_t row, int16_t x_long, int16_t x_short, int16_t u_long,
                   int16_t v_long, int16_t u_short, int16_t v_short, Fetch&& fetch) {
    bool long_is_left = int16_t(x_short - x_long) >= 0;
    int16_t x_left = long_is_left ? x_long : x_short;
    int16_t x_right = long_is_left ? x_short : x_long;
    int16_t u_left = long_is_left ? u_long : u_short, u_right = long_is_left ? u_short : u_long;
    int16_t v_left = long_is_left ? v_long : v_short, v_right = long_is_left ? v_short : v_long;

    uint16_t n = uint16_t(x_right - x_left + 1);
    int16_t du = int16_t(u_right - u_left), dv = int16_t(v_right - v_left);
    TexelStep u_step = texel_step_magnitude(du, n), v_step = texel_step_magnitude(dv, n);
    FixedPosition u = texel_position(u_left), v = texel_position(v_left);

    frame.write_run(uint16_t(row + x_left), n, [&](uint32_t) {
        uint8_t texel = fetch(u.integer, v.integer);
        if (du >= 0)
            u.add(u_step);
        else
            u.subtract(u_step);
        if (dv >= 0)
            v.add(v_step);
        else
            v.subtract(v_step);
        return texel;
    });
}

// The triangle with its rows drawn by span(row offset, x_long, x_short, u and v at both ends).
template <class Span>
void textured_triangle(TexturedTriangle& t, Span&& span) {
    sort_by_y(t[0], t[1], t[2]);
    const TexturedVertex v0 = t[0], v1 = t[1], v2 = t[2];
    const TriangleEdges edges = triangle_edges(v0, v1, v2);
    int16_t x_long = edge_start(v0.x);
    int16_t x_upper = x_long;
    int16_t x_lower = edge_start(v1.x);

    EdgeTexels long_edge(v0, v2, edges.long_height), upper_edge(v0, v1, edges.upper_height),
        lower_edge(v1, v2, edges.lower_height);

    auto draw_row = [&](int16_t y, int16_t x_short, const EdgeTexels& short_edge) {
        span(uint16_t(y * kPitch), edge_column(x_long), edge_column(x_short),
             int16_t(long_edge.u.integer), int16_t(long_edge.v.integer),
             int16_t(short_edge.u.integer), int16_t(short_edge.v.integer));
    };

    int16_t y = v0.y;
    for (; y != v1.y; y = int16_t(y + 1)) {
        draw_row(y, x_upper, upper_edge);
        long_edge.step();
        upper_edge.step();
        x_upper = int16_t(x_upper + edges.upper_slope);
        x_long = int16_t(x_long + edges.long_slope);
    }
    for (;; y = int16_t(y + 1)) {
        draw_row(y, x_lower, lower_edge);
        if (y == v2.y) break;
        long_edge.step();
        lower_edge.step();
        x_lower = int16_t(x_lower + edges.lower_slope);
        x_long = int16_t(x_long + edges.long_slope);
    }
}

}  // namespace

void fill_textured_span(Segment frame, uint16_t row, int16_t x_long, int16_t x_short,
                        int16_t u_long, int16_t v_long, int16_t u_short, int16_t v_short,
                        const TextureView& texture) {
    textured_span(frame, row, x_long, x_short, u_long, v_long, u_short, v_short,
                  [&](uint16_t u, uint16_t v) { return texture.texel(u, v); });
}

void fill_shaded_textured_span(Segment frame, uint16_t row, int16_t x_long, int16_t x_short,
                               int16_t u_long, int16_t v_long, int16_t u_short, int16_t v_short,
                               const TextureView& texture, std::span<const uint8_t, 256> shade) {
    textured_span(frame, row, x_long, x_short, u_long, v_long, u_short, v_short,
                  [&](uint16_t u, uint16_t v) { return shade[texture.texel(u, v)]; });
}

void fill_textured_triangle(Segment frame, TexturedTriangle& t, const TextureView& texture) {
    textured_triangle(
        t, [&](uint16_t row, int16_t xl, int16_t xs, int16_t ul, int16_t vl, int16_t us,
               int16_t vs) { fill_textured_span(frame, row, xl, xs, ul, vl, us, vs, texture); });
}

void fill_shaded_textured_triangle(Segment frame, TexturedTriangle& t, const TextureView& texture,
                                   std::span<const uint8_t, 256> shade) {
    textured_triangle(t, [&](uint16_t row, int16_t xl, int16_t xs, int16_t ul, int16_t vl,
                             int16_t us, int16_t vs) {
        fill_shaded_textured_span(frame, row, xl, xs, ul, vl, us, vs, texture, shade);
    });
}

}  // namespace toolkit
