#pragma once
#include "art/indexed_image.h"

namespace art {

// A city at night in brightness levels 1..15: a glowing sky with a crescent moon and stars,
// three rows of towers with lit windows, and a street of lamps along the bottom.
IndexedImage render_night_city();

}  // namespace art
