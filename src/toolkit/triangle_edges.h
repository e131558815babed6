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

}  // namespace toolkit
