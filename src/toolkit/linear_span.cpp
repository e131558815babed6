#include "toolkit/linear_span.h"

namespace toolkit {

void fill_span_linear(Segment frame, int16_t xa, int16_t xb, uint16_t row, uint8_t colour) {
    int16_t difference = int16_t(uint16_t(xb - xa));
    int16_t left = difference >= 0 ? xa : xb;
    uint16_t count = uint16_t(difference >= 0 ? difference : -difference);
    frame.fill(uint16_t(row + left), uint32_t(count) + 1, colour);
}

}  // namespace toolkit
