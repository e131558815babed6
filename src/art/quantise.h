#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "art/grid.h"
#include "art/indexed_image.h"
#include "art/palette.h"

namespace art {

// A palette of `count` colours for a full-colour picture: median cut over the picture's
// colours, refined by a few k-means passes, sorted dark to light.
std::vector<Vec3> quantise_colours(const ColourGrid& picture, int count);

// The picture in `count` colours of its own: quantise_colours stored in the palette from entry
// `first` on, and the picture dithered to them (and to the entries in `also`, which the palette
// already holds) with an ordered offset of `spread`.
IndexedImage quantise_and_dither(const ColourGrid& picture, int count, int first, Palette& palette,
                                 double spread, std::span<const uint8_t> also = {});

}  // namespace art
