#pragma once
#include <cstdint>

namespace hosts::gus {

inline constexpr uint16_t kStartTickRate = 50;

// floor(rate x 2^32 / 1000), in two 32-by-16 divisions as the 1 kHz interrupt uses it.
constexpr uint32_t tempo_increment_for(uint16_t tick_rate) {
    uint32_t scaled = uint32_t(tick_rate) << 16;
    uint32_t high = scaled / 1000;
    uint32_t low = ((scaled % 1000) << 16) / 1000;
    return (high << 16) | low;
}

// Player ticks from the 1 kHz interrupt: a tick whenever the 32-bit accumulator carries out.
struct Tempo {
    uint16_t tick_rate = kStartTickRate;
    uint32_t tempo_increment = tempo_increment_for(kStartTickRate);
    uint32_t tempo_accumulator = 0;

    void set_tick_rate(uint16_t rate) {
        tick_rate = rate;
        tempo_increment = tempo_increment_for(rate);
    }
    // One interrupt's worth; true when it carries, which makes a player tick.
    bool step() {
        uint32_t before = tempo_accumulator;
        tempo_accumulator += tempo_increment;
        return tempo_accumulator < before;
    }
};

// Tempo command Fxx with xx of 32 or more.
constexpr uint16_t tick_rate_for_tempo(uint8_t bpm) {
    return uint16_t(2 * bpm / 5);
}

}  // namespace hosts::gus
