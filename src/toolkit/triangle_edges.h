#pragma once
#include <cstdint>
#include <utility>

namespace toolkit {

// The edge set-up shared by every triangle rasteriser of the show.

// Sorts three vertices by y with the compare-exchanges (0,2), (1,2), (0,1). A pair is exchanged
// unless the first y is strictly less (signed), so vertices with equal y are exchanged too;
// whole vertices move, whatever else they carry (colour, texture coordinates).
template <class Vertex>
void sort_by_y(Vertex& v0, Vertex& v1, Vertex& v2) {
    auto exchange_unless_above = [](Vertex& a, Vertex& b) {
        if (!(int16_t(a.y) < int16_t(b.y))) std::swap(a, b);
    };
    exchange_unless_above(v0, v2);
    exchange_unless_above(v1, v2);
    exchange_unless_above(v0, v1);
}

// Slope of an edge in 10.6 fixed point: ((x1 - x0) * 64) formed in 16 bits, divided by the
// height with truncation toward zero; 0 for a horizontal edge.
constexpr int16_t edge_slope(int16_t x0, int16_t x1, int16_t height) {
    if (height == 0) return 0;
    int16_t dividend = int16_t(uint16_t(uint16_t(x1 - x0) << 6));
    return int16_t(dividend / height);
}

// Integer column of a 10.6 edge position (arithmetic shift, so the floor).
constexpr int16_t edge_column(int16_t position) {
    return int16_t(position >> 6);
}

// A vertex's x as a 10.6 edge position, on the column's left border.
constexpr int16_t edge_start(int16_t x) {
    return int16_t(uint16_t(x) << 6);
}

// Heights and slopes of the three edges of a triangle sorted by y: the long edge from vertex 0
// to 2, the upper edge from 0 to 1 and the lower edge from 1 to 2. The rows from y0 to y1 - 1
// lie between the long and the upper edge, the rows from y1 to y2 between the long and the
// lower edge.
struct TriangleEdges {
    uint16_t long_height, upper_height, lower_height;
    int16_t long_slope, upper_slope, lower_slope;
};

template <class Vertex>
constexpr TriangleEdges triangle_edges(const Vertex& v0, const Vertex& v1, const Vertex& v2) {
    TriangleEdges e{};
    e.long_height = uint16_t(v2.y - v0.y);
    e.upper_height = uint16_t(v1.y - v0.y);
    e.lower_height = uint16_t(v2.y - v1.y);
    e.long_slope = edge_slope(v0.x, v2.x, int16_t(e.long_height));
    e.upper_slope = edge_slope(v0.x, v1.x, int16_t(e.upper_height));
    e.lower_slope = edge_slope(v1.x, v2.x, int16_t(e.lower_height));
    return e;
}

}  // namespace toolkit
