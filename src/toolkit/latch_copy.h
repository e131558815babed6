#pragma once
#include <cstdint>

namespace pc {
class Machine;
}

namespace toolkit {

// Saves the graphics controller's mode register and selects write mode 1 in it (the other
// bits kept): from then on each byte written to video memory stores the four latches, which
// the last read loaded, so a byte moved within video memory moves four pixels. Returns the
// saved value for restore_graphics_mode.
uint8_t select_write_mode_1(pc::Machine& machine);
void restore_graphics_mode(pc::Machine& machine, uint8_t saved_mode);

// Moves `count` bytes within video memory at A000h, in ascending order, each read before it
// is written (in write mode 1 and with the map mask 0Fh: all four planes).
void latch_copy(pc::Machine& machine, uint16_t from, uint16_t to, uint16_t count);

}  // namespace toolkit
