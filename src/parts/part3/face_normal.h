#pragma once
#include <cstdint>

#include "toolkit/flat_triangle.h"

namespace parts::part3 {

// The face arithmetic part three's shading shares: 16-bit vectors, a cross product of their
// low bytes, and the screen winding.
struct Vector16 {
    int16_t x = 0, y = 0, z = 0;
};

// (a - b) per component in 16 bits, shifted right arithmetically by `shift`.
constexpr Vector16 shifted_difference(Vector16 a, Vector16 b, int shift) {
    return {int16_t(int16_t(a.x - b.x) >> shift), int16_t(int16_t(a.y - b.y) >> shift),
            int16_t(int16_t(a.z - b.z) >> shift)};
}

// The low 8 bits of a value read as a signed byte: what an 8-bit multiply sees.
constexpr int16_t low_byte(int16_t v) {
    return int8_t(uint8_t(v));
}

// a x b with each product taken of the factors' low bytes as signed bytes (16-bit products and
// differences).
constexpr Vector16 byte_cross(Vector16 a, Vector16 b) {
    auto product = [](int16_t p, int16_t q) { return int16_t(low_byte(p) * low_byte(q)); };
    return {int16_t(product(a.y, b.z) - product(a.z, b.y)),
            int16_t(product(a.z, b.x) - product(a.x, b.z)),
            int16_t(product(a.x, b.y) - product(a.y, b.x))};
}

// nz^2 + nx^2 + ny^2 as a 32-bit sum.
constexpr uint32_t squared_length(Vector16 n) {
    auto square = [](int16_t v) { return uint32_t(int32_t(v) * v); };
    return square(n.z) + square(n.x) + square(n.y);
}

constexpr uint16_t magnitude(int16_t v) {
    return v < 0 ? uint16_t(-uint16_t(v)) : uint16_t(v);
}

// (x1 - x0)(y2 - y0) - (y1 - y0)(x2 - x0), signed 32-bit: the winding of three screen points.
constexpr int32_t screen_cross(toolkit::ScreenVertex p0, toolkit::ScreenVertex p1,
                               toolkit::ScreenVertex p2) {
    int32_t a = int32_t(int16_t(p1.x - p0.x)) * int16_t(p2.y - p0.y);
    int32_t b = int32_t(int16_t(p1.y - p0.y)) * int16_t(p2.x - p0.x);
    return int32_t(uint32_t(a) - uint32_t(b));  // wraps as the 32-bit subtraction does
}

}  // namespace parts::part3
