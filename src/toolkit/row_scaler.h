#pragma once
#include <cstdint>

#include "toolkit/segment.h"

namespace toolkit {

// The source step of a row of S bytes shown as w pixels, in 16.16: q = S div w,
// f = (S mod w) * 65536 div w. The stored integer part is q - 1 (the copy itself advances by
// one), so a magnifying step has -1.
struct ScaleStep {
    int16_t integer_minus_one;
    uint16_t fraction;
};

// w must be at least 1.
ScaleStep scale_step(uint16_t source_width, uint16_t w);

// Copies w bytes, unit k reading source + k*q + floor(k*f / 65536): per unit one byte copy,
// the fraction added to an accumulator that starts at 0, and q - 1 plus its carry added to
// the source position. Both positions are 16-bit offsets within their segments. Returns the
// destination position after the row.
uint16_t scale_row(Segment source, uint16_t source_position, Segment destination,
                   uint16_t destination_position, uint16_t w, ScaleStep step);
// scale_row with `shade` added to every byte copied, in 8 bits.
uint16_t scale_row_shaded(Segment source, uint16_t source_position, Segment destination,
                          uint16_t destination_position, uint16_t w, ScaleStep step, uint8_t shade);

}  // namespace toolkit
