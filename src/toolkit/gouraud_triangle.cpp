#include "toolkit/gouraud_triangle.h"

#include "toolkit/triangle_edges.h"

namespace toolkit {

namespace {

constexpr ColourRamp kHalf = 0x80;

constexpr ColourRamp ramp_start(uint8_t colour) {
    return ColourRamp((colour << 8) | kHalf);
}
constexpr uint8_t ramp_colour(ColourRamp ramp) {
    return uint8_t(ramp >> 8);
}

int8_t colour_difference(uint8_t to, uint8_t from) {
    return int8_t(uint8_t(to - from));
}

}  // namespace

ColourRamp colour_step(int8_t d, uint16_t n) {
    uint16_t magnitude = uint16_t(d < 0 ? -d : d);
    uint16_t integer = uint16_t(magnitude / n);
    uint16_t fraction = uint16_t(((magnitude % n) << 8) / n);
    ColourRamp m = ColourRamp((integer << 8) + fraction);
    return d < 0 ? ColourRamp(-m) : m;
}

void fill_gouraud_span(Segment frame, int16_t x_long, int16_t x_short, uint8_t colour_long,
                       uint8_t colour_short, uint16_t row) {
    bool long_is_left = x_short >= x_long;
    int16_t left = long_is_left ? x_long : x_short;
    uint16_t n = uint16_t((long_is_left ? x_short - x_long : x_long - x_short) + 1);
    uint8_t left_colour = long_is_left ? colour_long : colour_short;
    uint8_t right_colour = long_is_left ? colour_short : colour_long;

    ColourRamp step = colour_step(colour_difference(right_colour, left_colour), n);
    ColourRamp ramp = ramp_start(left_colour);
    frame.write_run(uint16_t(row + left), n, [&](uint32_t) {
        uint8_t colour = ramp_colour(ramp);
        ramp = ColourRamp(ramp + step);
        return colour;
    });
}

void fill_gouraud_triangle(Segment frame, uint16_t pitch, GouraudVertex v0, GouraudVertex v1,
                           GouraudVertex v2) {
    sort_by_y(v0, v1, v2);
    const TriangleEdges edges = triangle_edges(v0, v1, v2);
    const uint16_t h01 = edges.upper_height;
    const uint16_t h12 = edges.lower_height;
    const uint16_t h02 = edges.long_height;
    int16_t x_long = edge_start(v0.x);
    int16_t x_short = x_long;

    const ColourRamp step_long =
        colour_step(colour_difference(v2.colour, v0.colour), uint16_t(h02 + 1));
    const ColourRamp step_upper =
        h01 ? colour_step(colour_difference(v1.colour, v0.colour), h01) : 0;
    const ColourRamp step_lower =
        h12 ? colour_step(colour_difference(v2.colour, v1.colour), h12) : 0;
    ColourRamp ramp_long = ramp_start(v0.colour);
    ColourRamp ramp_short = ramp_start(v0.colour);

    uint16_t row = uint16_t(v0.y * pitch);
    auto draw_row = [&] {
        fill_gouraud_span(frame, edge_column(x_long), edge_column(x_short), ramp_colour(ramp_long),
                          ramp_colour(ramp_short), row);
    };

    for (uint16_t n = h01; n != 0; --n) {
        draw_row();
        ramp_long = ColourRamp(ramp_long + step_long);
        ramp_short = ColourRamp(ramp_short + step_upper);
        x_long = int16_t(x_long + edges.long_slope);
        x_short = int16_t(x_short + edges.upper_slope);
        row = uint16_t(row + pitch);
    }

    // The lower edge starts at vertex 1 with a fraction of its own.
    x_short = edge_start(v1.x);
    ramp_short = ramp_start(v1.colour);
    for (uint32_t n = uint32_t(h12) + 1; n != 0; --n) {
        draw_row();
        ramp_long = ColourRamp(ramp_long + step_long);
        ramp_short = ColourRamp(ramp_short + step_lower);
        x_long = int16_t(x_long + edges.long_slope);
        x_short = int16_t(x_short + edges.lower_slope);
        row = uint16_t(row + pitch);
    }
}

}  // namespace toolkit
