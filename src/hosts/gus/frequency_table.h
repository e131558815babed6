#pragma once
#include <array>
#include <cstdint>

namespace hosts::gus {

inline constexpr int kLowestPlayablePeriod = 108;
inline constexpr int kLargestTablePeriod = 908;

// GF1 Frequency Control value per period: q = 3579364 / p, entry = q x 100 / 3030 rounded to
// the nearest, halves up. Periods below 108 give 0: the voice stands still.
inline constexpr std::array<uint16_t, kLargestTablePeriod + 1> frequency_table = [] {
    std::array<uint16_t, kLargestTablePeriod + 1> table{};
    for (uint32_t p = kLowestPlayablePeriod; p <= kLargestTablePeriod; ++p) {
        uint32_t scaled = (3579364u / p) * 100u;
        table[p] = uint16_t(scaled / 3030u + (scaled % 3030u >= 1515u ? 1u : 0u));
    }
    return table;
}();

// Every period the player computes lies within the table; anything past it stands still.
constexpr uint16_t frequency_for_period(uint16_t period) {
    return period <= kLargestTablePeriod ? frequency_table[period] : 0;
}

}  // namespace hosts::gus
