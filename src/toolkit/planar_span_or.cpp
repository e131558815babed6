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
    store_planar_span(m, left, uint16_t(right + 1), row, [&](uint16_t offset, uint16_t count) {
        for (uint16_t i = 0; i < count; ++i) set_bits_through_latches(m, uint16_t(offset + i));
    });
}

}  // namespace toolkit
