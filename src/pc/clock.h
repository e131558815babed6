#pragma once
#include <cstdint>

namespace pc {

// Virtual time. One unit is 1/15019178425000 s: the least common multiple of the 8253's
// 1193182 Hz and the VGA's 25.175 MHz dot clock, so both tick an exact whole number of units
// and nothing drifts. An int64 holds about 170 hours of it.
using Ticks = int64_t;

inline constexpr Ticks kTicksPerSecond = 15'019'178'425'000;
inline constexpr Ticks kPitHz = 1'193'182;
inline constexpr Ticks kDotHz = 25'175'000;
inline constexpr Ticks kTicksPerPitClock = kTicksPerSecond / kPitHz;  // 12587500
inline constexpr Ticks kTicksPerDot = kTicksPerSecond / kDotHz;       // 596591
static_assert(kTicksPerPitClock * kPitHz == kTicksPerSecond);
static_assert(kTicksPerDot * kDotHz == kTicksPerSecond);

inline constexpr Ticks kTicksPerMicrosecond = kTicksPerSecond / 1'000'000;

// Cost model: foreground code is infinitely fast except where it touches the bus.
inline constexpr Ticks kPortAccessCost = kTicksPerMicrosecond;  // one ISA I/O cycle
inline constexpr Ticks kSoftwareInterruptCost = 2 * kTicksPerMicrosecond;
inline constexpr Ticks kVideoMemoryAccessCost = kTicksPerMicrosecond / 10;

inline constexpr double to_seconds(Ticks t) {
    return double(t) / double(kTicksPerSecond);
}
inline constexpr Ticks from_microseconds(int64_t us) {
    return us * kTicksPerMicrosecond;
}

}  // namespace pc
