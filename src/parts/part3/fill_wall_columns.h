#pragma once
#include <cstdint>

#include "toolkit/segment.h"

namespace parts::part3 {

// One end of a wall side: its column, the rows of its top and bottom edge, and its colour.
struct WallColumnEnd {
    int16_t x;
    int16_t top;
    int16_t bottom;
    uint8_t colour;
};

// Fills a tower side column by column into the 320-byte-per-row work buffer: top, bottom and
// colour are interpolated across the x1 - x0 + 1 columns from the left end (the ends are
// exchanged when x0 > x1, unsigned), top and bottom in 16.16 and the colour in 8.8, each from
// the magnitude of its difference and subtracted where the value falls, fractions starting at
// one half. Each column gets its colour from row max(top, 0) to row min(bottom, 199), the
// bottom compared unsigned. Equal x, and a side of 65536 columns (a 16-bit count of 0), draw
// nothing; there is no x clipping.
void fill_wall_columns(toolkit::Segment work, WallColumnEnd left, WallColumnEnd right);

}  // namespace parts::part3
