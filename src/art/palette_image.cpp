#include "art/palette_image.h"

namespace art {

std::vector<uint8_t> palette_image_bytes(const Palette& palette, const IndexedImage& image) {
    std::vector<uint8_t> out = palette_bytes(palette);
    out.insert(out.end(), image.pixels.begin(), image.pixels.end());
    return out;
}

}  // namespace art
