#include "toolkit/unchained_mode.h"

#include "pc/machine.h"
#include "toolkit/planar_span.h"
#include "toolkit/retrace.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

namespace {

void update_indexed(pc::Machine& m, uint16_t index_port, uint8_t index, uint8_t clear,
                    uint8_t set) {
    m.out8(index_port, index);
    uint8_t value = m.in8(uint16_t(index_port + 1));
    m.out8(uint16_t(index_port + 1), uint8_t((value & ~clear) | set));
}

}  // namespace

void update_sequencer(pc::Machine& m, uint8_t index, uint8_t clear, uint8_t set) {
    update_indexed(m, kSequencerIndex, index, clear, set);
}
void update_graphics(pc::Machine& m, uint8_t index, uint8_t clear, uint8_t set) {
    update_indexed(m, kGraphicsIndex, index, clear, set);
}
void update_crtc(pc::Machine& m, uint8_t index, uint8_t clear, uint8_t set) {
    update_indexed(m, kCrtcIndex, index, clear, set);
}

void set_video_mode(pc::Machine& m, uint8_t mode) {
    pc::Regs r;
    r.ax = mode;
    m.interrupt(0x10, r);
}

void set_unchained_mode(pc::Machine& m) {
    set_video_mode(m, 0x13);
    wait_retrace(m);
    update_sequencer(m, kSeqMemoryMode, 0x08, 0x04);  // chain 4 off, odd/even disabled
    update_graphics(m, kGcMode, 0x10, 0);             // host odd/even off
    update_graphics(m, kGcMiscellaneous, 0x02, 0);    // chain odd/even off
    set_map_mask(m, 0x0F);
    m.fill_bytes(kVideoSegment, 0, 0x10000, 0);
    wait_retrace(m);
    update_crtc(m, kCrtcUnderline, 0x40, 0);    // doubleword addressing off
    update_crtc(m, kCrtcModeControl, 0, 0x40);  // byte addressing
}

}  // namespace toolkit
