#pragma once
#include <cstdint>

#include "toolkit/fixed_step.h"

namespace pc {
class Machine;
}

namespace parts::part1 {

// The two ways part one's modules show the 64000-byte work buffer (320x200, row y at y * 320)
// on the mode 13h screen at A000h:0000h.

// Row for row, unchanged.
void copy_work_buffer(pc::Machine& machine, uint16_t work_buffer);

// Screen row y shows buffer row s, where s starts at 0 and after each row becomes the integer
// part of a 16.16 accumulator that starts at 0 and grows by `step`: so row y shows buffer row
// floor(y * step), and a step below 1 stretches the buffer's top rows down over the screen.
// The caller keeps y * step below 200 for every row.
void stretch_copy(pc::Machine& machine, uint16_t work_buffer, toolkit::FixedStep step);

}  // namespace parts::part1
