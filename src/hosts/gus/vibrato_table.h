#pragma once
#include <array>
#include <cstdint>

namespace hosts::gus {

namespace detail {
// sin(x) for 0 <= x <= pi by its series, so the table below can be built at compile time.
constexpr double series_sine(double x) {
    double term = x, sum = x;
    for (int k = 1; k < 20; ++k) {
        term *= -x * x / double((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}
}  // namespace detail

// Half a sine wave: entry n = 255 x sin(n x 180 / 32 degrees), to the nearest integer.
inline constexpr std::array<uint8_t, 32> vibrato_table = [] {
    constexpr double kPi = 3.14159265358979323846;
    std::array<uint8_t, 32> table{};
    for (int n = 0; n < 32; ++n)
        table[n] = uint8_t(255.0 * detail::series_sine(n * kPi / 32) + 0.5);
    return table;
}();

}  // namespace hosts::gus
