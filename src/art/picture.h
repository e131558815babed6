#pragma once
#include "art/indexed_image.h"
#include "art/palette.h"

namespace art {

// A picture with the palette it is shown in.
struct Picture {
    IndexedImage image;
    Palette palette;
};

}  // namespace art
