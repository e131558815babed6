#include "art/part1/part1_art.h"

namespace art {

IndexedImage make_height_map() {
    IndexedImage map(78, 78, 1);
    return map;
}

void check_height_map(const IndexedImage& map, RuleReport& report) {
    if (map.width != 78 || map.height != 78) {
        report.fail("height_map", "%dx%d, not 78x78", map.width, map.height);
        return;
    }
    for (uint8_t v : map.pixels)
        if (v < 1 || v > 15) {
            report.fail("height_map", "a height is %u, outside 1..15", v);
            return;
        }
}

}  // namespace art
