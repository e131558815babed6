// The three layers of the parallax zoom at one tick, for the previews only.
#include <cmath>

#include "art/part1/part1_art.h"

namespace art {

IndexedImage preview_parallax(const IndexedImage& tile, int t) {
    IndexedImage out(320, 200);
    int x_cam = t + 2000;
    int y_cam = 600 + int(std::lround(1000 * std::sin(2 * 3.141592653589793 * (t % 280) / 280)));
    int s = 160 - (80 + int(std::lround(50 * std::sin(2 * 3.141592653589793 * (t % 400) / 400))));
    const int depths[3] = {1000, 500, 300};
    const int bits[3] = {4, 2, 1};
    for (int layer = 0; layer < 3; ++layer) {
        int d = depths[layer];
        double u_lo = double((-1000 + x_cam) * s / d), u_hi = double((1000 + x_cam) * s / d);
        double v_lo = double((-1000 + y_cam) * s / d), v_hi = double((1000 + y_cam) * s / d);
        for (int row = 0; row < 100; ++row)
            for (int x = 0; x < 320; ++x) {
                int u = int(std::floor(u_lo + (u_hi - u_lo + 1) * x / 320.0)) & 255;
                int v = int(std::floor(v_lo + (v_hi - v_lo + 1) * row / 100.0)) & 255;
                if (tile.at(u & 127, v & 127) & 0x80) {
                    out.at(x, row * 2) |= uint8_t(bits[layer]);
                    out.at(x, row * 2 + 1) |= uint8_t(bits[layer]);
                }
            }
    }
    return out;
}

}  // namespace art
