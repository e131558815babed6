#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "toolkit/fixed_step.h"

namespace pc {
class Machine;
}

namespace parts::credits {

// The scroller's row routine as it lies in the module: 320 units of 10 bytes, each for one
// screen pixel (load the picture byte at the destination, OR the text byte at the source
// through the routine's own segment, store to the screen and advance, add the fraction, add
// the integer part with the carry), then a far return and one byte more. The set-up copies it
// to the start of the block that holds the text, so that one segment serves as the routine's
// code and as the text's data; the text begins past it.
inline constexpr uint16_t kScaleRowOrUnits = 320;
inline constexpr size_t kScaleRowOrCopyBytes = 3202;
const std::array<uint8_t, kScaleRowOrCopyBytes>& scale_row_or_image();

// A text row's 16.16 step over w + 1 pixels; the accumulator starts at one half.
using TextStep = toolkit::FixedStep;
TextStep text_step(uint16_t text_width, uint16_t w);

// The routine entered at unit 320 - w: w screen pixels from `destination` (an offset into both
// the picture's block and the screen) become picture OR text, the text read from `source` in
// the text's block and stepped by `step` from an accumulator of 8000h. w is at most 320.
void scale_row_or(pc::Machine& machine, uint16_t picture_block, uint16_t text_block,
                  uint16_t source, uint16_t destination, uint16_t w, TextStep step);

}  // namespace parts::credits
