#include "toolkit/planar_span_or.h"

#include "pc/machine.h"
#include "toolkit/planar_span.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

namespace {

void set_bits_through_latches(pc::Machine& m, uint16_t offset) {
    m.read8(kVideoSegment, offset);
    m.write8(kVideoSegment, offset, 0xFF);
}

}  // namespace

void fill_span_or(pc::Machine& m, uint16_t left, uint16_t right, uint16_t row) {
    const uint16_t widened = uint16_t(right + 1);
    const uint16_t l = left >> 2, r = widened >> 2;
    if (l == r) {
        set_map_mask(m, plane_range_mask(left & 3, widened & 3));
        set_bits_through_latches(m, uint16_t(row + l));
        return;
    }
    if (r - l >= 2) {
        set_map_mask(m, 0x0F);
        for (uint16_t column = uint16_t(l + 1); column < r; ++column)
            set_bits_through_latches(m, uint16_t(row + column));
    }
    set_map_mask(m, uint8_t((0x0F << (left & 3)) & 0x0F));
    set_bits_through_latches(m, uint16_t(row + l));
    set_map_mask(m, uint8_t(0x0F >> (3 - (widened & 3))));
    set_bits_through_latches(m, uint16_t(row + r));
}

}  // namespace toolkit
