/*
 * Resizes a frame into a packed RGB buffer by nearest-pixel lookup, mapping columns once per call
 * and rows as they are reached, and offers the same scaling as a new frame that keeps time and
 * number.
 */
#include "app/output/frame_canvas.h"

#include <algorithm>
#include <cstring>

namespace app {

void scale_to_canvas(const pc::Frame& frame, int width, int height, std::vector<uint8_t>& rgb) {
    size_t row_bytes = size_t(width) * 3;
    rgb.resize(row_bytes * size_t(height));
    // An empty frame, or one whose buffer disagrees with its size, gives a black canvas; the
    // copies below need that match to stay in bounds.
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != size_t(frame.width) * size_t(frame.height) * 3) {
        std::fill(rgb.begin(), rgb.end(), uint8_t(0));
        return;
    }
    std::vector<int> source_x;
    if (frame.width != width) {
        source_x.resize(size_t(width));
        // From 320 to 640 wide, x = 5 takes column 2.
        for (int x = 0; x < width; ++x) source_x[size_t(x)] = int(int64_t(x) * frame.width / width);
    }
    int previous_sy = -1;
    for (int y = 0; y < height; ++y) {
        int sy = int(int64_t(y) * frame.height / height);
        uint8_t* dst = rgb.data() + size_t(y) * row_bytes;
        // Never true for row 0, as previous_sy starts at -1, so there is a row above to copy.
        if (sy == previous_sy) {
            // A repeated row: the one just made.
            std::memcpy(dst, dst - row_bytes, row_bytes);
            continue;
        }
        previous_sy = sy;
        const uint8_t* src = frame.rgb.data() + size_t(sy) * size_t(frame.width) * 3;
        if (source_x.empty()) {
            std::memcpy(dst, src, row_bytes);
            continue;
        }
        for (int x = 0; x < width; ++x, dst += 3) {
            const uint8_t* p = src + size_t(source_x[size_t(x)]) * 3;
            dst[0] = p[0];
            dst[1] = p[1];
            dst[2] = p[2];
        }
    }
}

pc::Frame display_frame(const pc::Frame& frame) {
    pc::Frame shown;
    shown.time = frame.time;
    shown.number = frame.number;
    shown.width = kDisplayWidth;
    shown.height = kDisplayHeight;
    scale_to_canvas(frame, kDisplayWidth, kDisplayHeight, shown.rgb);
    return shown;
}

}  // namespace app
