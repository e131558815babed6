#pragma once
#include <cstdint>
#include <vector>

#include "art/indexed_image.h"
#include "art/palette.h"

namespace art {

// The stored picture form: the 768-byte palette, then the pixel rows.
std::vector<uint8_t> palette_image_bytes(const Palette& palette, const IndexedImage& image);

}  // namespace art
