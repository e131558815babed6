#include "toolkit/polygon_fill_or.h"

#include "pc/machine.h"
#include "toolkit/planar_span_or.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

namespace {
constexpr uint16_t kPlanarPitch = 80;
constexpr uint8_t kGcBitMask = 0x08;
}  // namespace

void fill_triangle_or(pc::Machine& m, Triangle& t, uint8_t or_value) {
    m.out16(kGraphicsIndex, uint16_t(or_value << 8 | kGcBitMask));
    walk_flat_triangle(t, kPlanarPitch, [&](uint16_t left, uint16_t right, uint16_t row) {
        fill_span_or(m, left, right, row);
    });
}

}  // namespace toolkit
