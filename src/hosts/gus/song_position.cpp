#include "hosts/gus/song_position.h"

#include <algorithm>

namespace hosts::gus {

namespace {

constexpr uint16_t kLastRow = kRowsPerPattern - 1;
constexpr uint8_t kLargestBreakParam = 0x63;

// A song length above the order table's 128 entries counts as 128, so every position the
// song reaches lies inside the table.
uint16_t playable_length(const Module& module) {
    return std::min<uint16_t>(module.song_length, kOrderEntries);
}

void apply_restart_rule(SongPosition& position, const Module& module) {
    if (position.order_position < playable_length(module)) return;
    position.order_position = module.restart_position < kRestartLimit ? module.restart_position : 0;
}

void start_pattern(SongPosition& position, const Module& module) {
    apply_restart_rule(position, module);
    uint8_t pattern = module.order_table[position.order_position];
    position.row_pointer = uint32_t(pattern) * module.pattern_bytes();
    position.current_row = position.break_row;
    position.row_pointer += uint32_t(position.break_row) * module.row_bytes();
    position.break_row = 0;
    position.order_position = uint16_t(position.order_position + 1);
}

}  // namespace

void song_reset(SongPosition& position) {
    position.current_row = kPatternDue;
    position.order_position = 0;
    position.song_speed = 6;
    position.speed_countdown = 1;
}

void begin_row(SongPosition& position, const Module& module) {
    position.speed_countdown = position.song_speed;
    if (position.current_row >= kPatternDue) start_pattern(position, module);
}

void end_row(SongPosition& position, const Module& module) {
    position.current_row = uint16_t(position.current_row + 1);
    position.row_pointer += module.row_bytes();
}

void position_jump(SongPosition& position, uint8_t order) {
    position.current_row = kLastRow;
    position.order_position = order;
}

void pattern_break(SongPosition& position, uint8_t param) {
    position.current_row = kLastRow;
    uint8_t row = std::min(param, kLargestBreakParam);
    // 5Eh and 5Fh would read as rows 64 and 65, past the pattern: they start at its last row.
    position.break_row = std::min<uint16_t>(uint16_t(10 * (row >> 4) + (row & 0x0F)), kLastRow);
}

}  // namespace hosts::gus
