#pragma once
#include <cstdint>
#include <span>

#include "toolkit/sine_table.h"

namespace toolkit {

// A module's three parallel coordinate arrays; the routines work on points 0..n-1.
struct PointArrays {
    std::span<int16_t> x;
    std::span<int16_t> y;
    std::span<int16_t> z;
};

// High word of the signed 32-bit product: floor(a * b / 65536).
constexpr int16_t mul_high(int16_t a, int16_t b) {
    return int16_t((int32_t(a) * b) >> 16);
}

// (hi1 + hi2) or (hi1 - hi2) formed in 16 bits, then doubled by a 16-bit shift: every rotated
// coordinate is even and the top bit is lost on overflow.
constexpr int16_t doubled_sum(int16_t hi1, int16_t hi2) {
    return int16_t(uint16_t(uint16_t(hi1 + hi2) << 1));
}
constexpr int16_t doubled_difference(int16_t hi1, int16_t hi2) {
    return int16_t(uint16_t(uint16_t(hi1 - hi2) << 1));
}

// Rotations in place by the angle whose Q15 sine and cosine are given.
void rotate_x(PointArrays points, uint16_t n, SinCos angle);  // Y and Z
void rotate_y(PointArrays points, uint16_t n, SinCos angle);  // X and Z
void rotate_z(PointArrays points, uint16_t n, SinCos angle);  // X and Y

}  // namespace toolkit
