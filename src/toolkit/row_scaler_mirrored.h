#pragma once
#include <cstdint>

#include "toolkit/segment.h"

namespace toolkit {

// The step of the right-to-left row scaler for a source row of S bytes shown as w pixels:
// q = S div w and f = (S mod w) * 65536 div w as for scale_row, but the stored integer part is
// q + 1, because each unit's byte copy moves the source forward by one before the step takes
// it back.
struct MirroredScaleStep {
    uint16_t integer_plus_one;
    uint16_t fraction;
};

// w must be at least 1.
MirroredScaleStep mirrored_scale_step(uint16_t source_width, uint16_t w);

// scale_row with every add turned into a subtract: per unit one byte copy, the fraction
// subtracted from an accumulator that starts at 0, and q + 1 plus the borrow subtracted from
// the source position. Pixel p shows the source byte at floor(source - p * S / w) with the
// truncated step, so a row started at its last column never reads left of column 0.
// Returns the destination position after the row.
uint16_t scale_row_mirrored(Segment source, uint16_t source_position, Segment destination,
                            uint16_t destination_position, uint16_t w, MirroredScaleStep step);

}  // namespace toolkit
