#include "toolkit/row_scaler.h"

namespace toolkit {

ScaleStep scale_step(uint16_t source_width, uint16_t w) {
    if (w == 0) return {0, 0};  // no row to draw; nothing reads the step
    uint16_t q = uint16_t(source_width / w);
    uint16_t r = uint16_t(source_width % w);
    return {int16_t(q - 1), uint16_t((uint32_t(r) << 16) / w)};
}

uint16_t scale_row(Segment source, uint16_t from, Segment destination, uint16_t to, uint16_t w,
                   ScaleStep step) {
    return scale_row_shaded(source, from, destination, to, w, step, 0);
}

uint16_t scale_row_shaded(Segment source, uint16_t from, Segment destination, uint16_t to,
                          uint16_t w, ScaleStep step, uint8_t shade) {
    uint16_t accumulator = 0;
    destination.write_run_reading(source, to, w, [&](uint32_t) {
        uint8_t pixel = uint8_t(source.read8(from) + shade);
        uint32_t sum = uint32_t(accumulator) + step.fraction;
        accumulator = uint16_t(sum);
        from = uint16_t(from + 1 + step.integer_minus_one + (sum >> 16));
        return pixel;
    });
    return uint16_t(to + w);
}

}  // namespace toolkit
