#pragma once
#include <cstdint>
#include <span>

#include "toolkit/projection.h"
#include "toolkit/rotation.h"

namespace toolkit {

// The object pipeline's projection, y pointing up: d = Z + distance,
// screen x = centre x + (X * focal) / d, screen y = centre y - (Y * focal) / d.
inline constexpr Projection kYUpProjection{1200, 8000, 160, 100};

// Points 0..n-1 into screen_x and screen_y (which may be the points' own X and Y arrays);
// X, Y and Z are read before either is written.
void project_points_y_up(PointArrays points, uint16_t n, const Projection& projection,
                         std::span<int16_t> screen_x, std::span<int16_t> screen_y);

}  // namespace toolkit
