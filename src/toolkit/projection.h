#pragma once
#include <cstdint>
#include <span>

#include "toolkit/rotation.h"

namespace toolkit {

// screen = coordinate * focal / (Z + distance) + centre, with a truncating signed division.
struct Projection {
    int16_t focal = 600;
    int16_t distance = 200;
    int16_t centre_x = 160;
    int16_t centre_y = 100;
};

// One coordinate: (c * focal) / d + centre. A zero divisor gives the centre and a quotient
// beyond 16 bits keeps its low word; callers keep d positive and the result on the screen.
int16_t project_coordinate(int16_t c, int16_t focal, int16_t d, int16_t centre);

// Overwrites X and Y of points 0..n-1 with screen coordinates; Z is left as it is.
void project_points(PointArrays points, uint16_t n, const Projection& projection = {});

// Writes screen coordinates to separate arrays (either may be the point's own X or Y array).
void project_points(PointArrays points, uint16_t n, const Projection& projection,
                    std::span<int16_t> screen_x, std::span<int16_t> screen_y);

}  // namespace toolkit
