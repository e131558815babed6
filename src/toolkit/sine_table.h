#pragma once
#include <array>
#include <cstdint>

namespace toolkit {

// Sine and cosine of one angle as Q15 values, the pair every rotation takes.
struct SinCos {
    int16_t sin;
    int16_t cos;
};

// 450 entries of 32765 x sin(n degrees), rounded to nearest; the cosine of a is entry a + 90.
// The exact halves are stored as 16382 (30 and 390 degrees), 16383 (150) and -16383 (210,
// 330). 32765 rather than 32767 keeps every product's high word strictly below the input.
class SineTable {
  public:
    static constexpr int kEntries = 450;

    int16_t entry(uint16_t n) const { return kValues[n % kEntries]; }
    // a in degrees, 0..359.
    int16_t sin(uint16_t a) const { return kValues[a % kEntries]; }
    int16_t cos(uint16_t a) const { return kValues[(a + 90) % kEntries]; }
    SinCos angle(uint16_t a) const { return {sin(a), cos(a)}; }

  private:
    static const std::array<int16_t, kEntries> kValues;
};

}  // namespace toolkit
