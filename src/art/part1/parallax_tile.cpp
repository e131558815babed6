// A lattice of rings joined by short bars, bold enough to read at all three depths of the
// parallax layers, where it is seen at twice its size and at a little over half of it.
#include <cmath>

#include "art/part1/part1_art.h"

namespace art {

namespace {

constexpr int kSize = 128;
constexpr int kCell = 64;
constexpr double kRingOuter = 20.5;
constexpr double kRingInner = 15.0;
constexpr double kBarHalfWidth = 2.5;
constexpr double kJointRadius = 6.0;

// Inside the pattern at a texel centre; works on the distance to the nearest ring centre
// and lattice joint so the tile repeats seamlessly.
bool solid(double x, double y) {
    double cx = std::fmod(x, kCell) - kCell / 2.0, cy = std::fmod(y, kCell) - kCell / 2.0;
    double ring = std::hypot(cx, cy);
    if (ring <= kRingOuter && ring >= kRingInner) return true;
    // Bars from each ring out to the cell's edge, meeting the joints at the cell corners'
    // midpoints of the edges.
    bool horizontal = std::fabs(cy) <= kBarHalfWidth && std::fabs(cx) >= kRingOuter - 1;
    bool vertical = std::fabs(cx) <= kBarHalfWidth && std::fabs(cy) >= kRingOuter - 1;
    if (horizontal || vertical) return true;
    // Joints at the cell corners, where four cells meet.
    double jx = std::fabs(cx) - kCell / 2.0, jy = std::fabs(cy) - kCell / 2.0;
    if (std::hypot(jx, jy) <= kJointRadius) return true;
    // The ring's centre stud.
    return ring <= 3.5;
}

}  // namespace

IndexedImage make_parallax_tile() {
    IndexedImage tile(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) tile.at(x, y) = solid(x + 0.5, y + 0.5) ? 255 : 0;
    return tile;
}

void check_parallax_tile(const IndexedImage& tile, RuleReport& report) {
    if (tile.width != kSize || tile.height != kSize) {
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
