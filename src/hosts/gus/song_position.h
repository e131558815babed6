#pragma once
#include <cstdint>

#include "hosts/gus/module.h"

namespace hosts::gus {

inline constexpr uint16_t kPatternDue = 64;
inline constexpr uint8_t kRestartLimit = 120;  // restart positions from here on mean position 0

// Where the song stands: the next row to play and the position of the next pattern.
struct SongPosition {
    uint16_t song_speed = 6;  // ticks per row
    uint16_t speed_countdown = 1;
    uint16_t current_row = kPatternDue;  // 64: a new pattern is due
    uint16_t order_position = 0;         // position of the next pattern to start
    uint16_t break_row = 0;              // row at which the next pattern starts
    uint32_t row_pointer = 0;            // offset of the next row's first cell in pattern_block
};

void song_reset(SongPosition& position);

// The position steps before a row's channels: reload the speed countdown and, when one is due,
// start the next pattern.
void begin_row(SongPosition& position, const Module& module);
// After the channels: on to the next row.
void end_row(SongPosition& position, const Module& module);

// Bxx and Dxy only set the position; the next row acts on it.
void position_jump(SongPosition& position, uint8_t order);
void pattern_break(SongPosition& position, uint8_t param);

}  // namespace hosts::gus
