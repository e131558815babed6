#pragma once
#include <cstdint>

#include "toolkit/segment.h"

namespace toolkit {

// A screen vertex with the colour number the surface has there.
struct GouraudVertex {
    int16_t x;
    int16_t y;
    uint8_t colour;
};

// An 8.8 colour: the colour number in the high byte, its fraction in the low byte. Steps add
// in 16 bits, so the fraction carries into the colour and the colour wraps modulo 256.
using ColourRamp = uint16_t;

// The 8.8 step that spreads the colour difference d (a signed byte) over n units: magnitude
// (|d| div n, ((|d| mod n) * 256) div n), negated in 16 bits when d < 0. n must not be 0.
ColourRamp colour_step(int8_t d, uint16_t n);

// One row of a shaded triangle in a linear frame: the columns from the smaller of the two x to
// the larger, inclusive, ramped from the left end's colour by colour_step over the pixel count,
// the ramp starting at the left colour plus half.
void fill_gouraud_span(Segment frame, int16_t x_long, int16_t x_short, uint8_t colour_long,
                       uint8_t colour_short, uint16_t row);

// Fills the rows from the top vertex to the bottom vertex inclusive in a linear frame of the
// given pitch (320 or 160), with the flat fill's 10.6 edge walk and 8.8 colour ramps along the
// edges. Any winding; the vertices lie inside the frame and their colours within 127 of each
// other.
void fill_gouraud_triangle(Segment frame, uint16_t pitch, GouraudVertex v0, GouraudVertex v1,
                           GouraudVertex v2);

}  // namespace toolkit
