#include "toolkit/row_scaler_mirrored.h"

namespace toolkit {

MirroredScaleStep mirrored_scale_step(uint16_t source_width, uint16_t w) {
    if (w == 0) return {0, 0};  // no row to draw; nothing reads the step
    uint16_t q = uint16_t(source_width / w);
    uint16_t r = uint16_t(source_width % w);
    return {uint16_t(q + 1), uint16_t((uint32_t(r) << 16) / w)};
}

uint16_t scale_row_mirrored(Segment source, uint16_t from, Segment destination, uint16_t to,
                            uint16_t w, MirroredScaleStep step) {
    uint16_t accumulator = 0;
    destination.write_run_reading(source, to, w, [&](uint32_t) {
        uint8_t pixel = source.read8(from);
        uint16_t borrow = accumulator < step.fraction ? 1 : 0;
        accumulator = uint16_t(accumulator - step.fraction);
        from = uint16_t(from + 1 - step.integer_plus_one - borrow);
        return pixel;
    });
    return uint16_t(to + w);
}

}  // namespace toolkit
