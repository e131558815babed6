#include "art/part1/preview_raster.h"

#include <algorithm>
#include <cmath>

namespace art {

void fill_preview_triangle(IndexedImage& img, PreviewVertex a, PreviewVertex b, PreviewVertex c) {
    int y0 = int(std::floor(std::min({a.y, b.y, c.y}))),
        y1 = int(std::ceil(std::max({a.y, b.y, c.y})));
    int x0 = int(std::floor(std::min({a.x, b.x, c.x}))),
        x1 = int(std::ceil(std::max({a.x, b.x, c.x})));
    double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            double w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            double w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            img.put(x, y, uint8_t(std::lround(w0 * a.colour + w1 * b.colour + w2 * c.colour)));
        }
}

}  // namespace art
