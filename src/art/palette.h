#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "art/vec.h"

namespace art {

// One DAC colour: 6-bit red, green and blue.
struct Rgb6 {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb6, Rgb6) = default;
};

// A linear colour in 0..1 per channel, taken to the nearest 6-bit DAC value.
Rgb6 to_rgb6(Vec3 colour);
Vec3 to_linear(Rgb6 colour);

// 256 DAC colours; unused entries stay black.
struct Palette {
    std::array<Rgb6, 256> colours{};

    Rgb6& operator[](int i) { return colours[size_t(i)]; }
    Rgb6 operator[](int i) const { return colours[size_t(i)]; }

    // Colours first..first+count-1 from `from` to `to`, both ends included.
    void ramp(int first, int count, Vec3 from, Vec3 to);
    // Colours through a list of stops spread evenly over the range.
    void ramp(int first, int count, std::span<const Vec3> stops);
};

// The stored form: red, green, blue of colours 0..count-1.
std::vector<uint8_t> palette_bytes(const Palette& palette, int count = 256);
// The stored form read back; colours past the end of `bytes` stay black.
Palette palette_from_bytes(std::span<const uint8_t> bytes);

}  // namespace art
