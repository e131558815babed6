#pragma once
#include <cstdint>

namespace pc {
class Machine;
}

namespace toolkit {

// Sets bits in the pixels left..right + 1 of the planar row at byte offset `row` of the page at
// 0000h: one pixel more on the right than fill_span_planar. Each byte column is read, which loads
// the four latches, and written with FFh; with write mode 3, set/reset 0Fh and the bits to set in
// the bit mask register (the caller's set-up), every pixel becomes pixel OR those bits. The
// middle columns go through all four planes, the two end columns through their own map masks.
void fill_span_or(pc::Machine& machine, uint16_t left, uint16_t right, uint16_t row);

}  // namespace toolkit
