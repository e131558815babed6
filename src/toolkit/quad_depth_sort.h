#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace toolkit {

// Four vertex indices into a module's point arrays.
using QuadFace = std::array<uint16_t, 4>;

// Painter's order for four-sided faces: key = the sum of the four vertices' Z (16 bits,
// wrapping); `order` receives the indices of `faces` largest key first, faces with equal keys
// in table order (a stable insertion sort from table order on every call), and `keys` the keys
// in that order. `order` and `keys` are as long as `faces`; every index is within `z`.
void sort_faces_by_depth(std::span<const QuadFace> faces, std::span<const int16_t> z,
                         std::span<uint16_t> order, std::span<int16_t> keys);

}  // namespace toolkit
