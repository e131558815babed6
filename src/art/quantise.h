#pragma once
#include <vector>

#include "art/grid.h"

namespace art {

// A palette of `count` colours for a full-colour picture: median cut over the picture's
// colours, refined by a few k-means passes, sorted dark to light.
std::vector<Vec3> quantise_colours(const ColourGrid& picture, int count);

}  // namespace art
