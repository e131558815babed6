#include "art/part1/part1_art.h"

namespace art {

IndexedImage make_parallax_tile() {
    IndexedImage tile(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) tile.at(x, y) = ((x / 16 + y / 16) % 2) ? 255 : 0;
    return tile;
}

void check_parallax_tile(const IndexedImage& tile, RuleReport& report) {
    if (tile.width != 128 || tile.height != 128) {
        report.fail("parallax_tile", "%dx%d, not 128x128", tile.width, tile.height);
        return;
    }
    for (uint8_t v : tile.pixels)
        if (v != 0 && v != 255) {
            report.fail("parallax_tile", "a texel is %u, not 0 or 255", v);
            return;
        }
}

}  // namespace art
