#pragma once
#include "art/indexed_image.h"

namespace art {

// A city at night in brightness levels 1..15 under a low haze that glows with its light (the
// brightest level, about three fifths of the picture): an airship and the moon's pale rim in
// the sky, three rows of towers with lit windows fading into the mist, and a quay with lamps
// over a canal that gives it all back.
IndexedImage render_night_city();

}  // namespace art
