#pragma once
#include <cstdint>

#include "toolkit/segment.h"

namespace toolkit {

// Stores the colour in |xb - xa| + 1 bytes from row + the smaller column (one REP STOSB).
void fill_span_linear(Segment frame, int16_t xa, int16_t xb, uint16_t row, uint8_t colour);

}  // namespace toolkit
