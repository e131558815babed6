#include "toolkit/latch_copy.h"

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

uint8_t select_write_mode_1(pc::Machine& m) {
    m.out8(kGraphicsIndex, kGcMode);
    uint8_t saved = m.in8(kGraphicsData);
    m.out8(kGraphicsData, uint8_t((saved & ~0x03) | 0x01));
    return saved;
}

void restore_graphics_mode(pc::Machine& m, uint8_t saved_mode) {
    m.out16(kGraphicsIndex, uint16_t(saved_mode << 8 | kGcMode));
}

void latch_copy(pc::Machine& m, uint16_t from, uint16_t to, uint16_t count) {
    m.copy_bytes({kVideoSegment, from}, {kVideoSegment, to}, count);
}

}  // namespace toolkit
