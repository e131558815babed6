#include "toolkit/planar_span.h"

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

void set_map_mask(pc::Machine& machine, uint8_t mask) {
    machine.out16(kSequencerIndex, uint16_t(mask << 8 | kSeqMapMask));
}

void fill_span_planar(pc::Machine& m, uint16_t left, uint16_t right, uint16_t row,
                      uint16_t draw_page, uint16_t fill_colour) {
    uint8_t colour = uint8_t(fill_colour);
    uint16_t line = uint16_t(draw_page + row);
    uint16_t l = left >> 2, r = right >> 2;
    if (l == r) {
        set_map_mask(m, plane_range_mask(left & 3, right & 3));
        m.write8(kVideoSegment, uint16_t(line + l), colour);
        return;
    }
    if (r - l >= 2) {
        set_map_mask(m, 0x0F);
        for (uint16_t column = uint16_t(l + 1); column < r; ++column)
            m.write8(kVideoSegment, uint16_t(line + column), colour);
    }
    set_map_mask(m, uint8_t((0x0F << (left & 3)) & 0x0F));
    m.write8(kVideoSegment, uint16_t(line + l), colour);
    set_map_mask(m, uint8_t(0x0F >> (3 - (right & 3))));
    m.write8(kVideoSegment, uint16_t(line + r), colour);
}

}  // namespace toolkit
