#pragma once
#include <cstdint>

namespace pc::kit {

// The kit's own timing: one mixed sample per timer interrupt, one player tick every N
// interrupts. Its arithmetic takes the timer's input clock as 1193180 Hz.
inline constexpr uint32_t kTimerInputHz = 1193180;
inline constexpr uint32_t kDefaultTickRate = 50;
inline constexpr uint8_t kFirstTempo = 32;  // Fxx from here on sets the tempo, below the speed

// Timer interrupts per second at `divisor` (0 counts 65536, as the timer does).
constexpr uint32_t interrupts_per_second(uint16_t divisor) {
    return kTimerInputHz / (divisor == 0 ? 0x10000u : divisor);
}

// N when playback starts: 50 player ticks a second.
constexpr uint32_t initial_interrupts_per_tick(uint16_t divisor) {
    return interrupts_per_second(divisor) / kDefaultTickRate;
}

// N after a tempo command Fxx, xx from 32 to 255 (24 ticks per beat, xx beats a minute).
constexpr uint32_t interrupts_per_tick_at_tempo(uint16_t divisor, uint8_t tempo) {
    return interrupts_per_second(divisor) * 60 / (24 * uint32_t(tempo));
}

static_assert(initial_interrupts_per_tick(154) == 154);
static_assert(interrupts_per_tick_at_tempo(154, 125) == 154);

}  // namespace pc::kit
