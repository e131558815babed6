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
    store_planar_span(m, left, right, uint16_t(draw_page + row),
                      [&](uint16_t offset, uint16_t count) {
                          m.fill_bytes(kVideoSegment, offset, count, colour);
                      });
}

}  // namespace toolkit
