#include "app/frame_canvas.h"

namespace app {

void scale_to_canvas(const pc::Frame& frame, int width, int height, std::vector<uint8_t>& rgb) {
    rgb.assign(size_t(width) * size_t(height) * 3, 0);
    if (frame.width <= 0 || frame.height <= 0) return;
    std::vector<int> source_x(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) source_x[size_t(x)] = int(int64_t(x) * frame.width / width);
    for (int y = 0; y < height; ++y) {
        int sy = int(int64_t(y) * frame.height / height);
        const uint8_t* src = frame.rgb.data() + size_t(sy) * size_t(frame.width) * 3;
        uint8_t* dst = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = src + size_t(source_x[size_t(x)]) * 3;
            dst[0] = p[0];
            dst[1] = p[1];
            dst[2] = p[2];
            dst += 3;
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
