#include "parts/part3/work_buffer.h"

#include "pc/machine.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part3 {

void show_work_buffer(pc::Machine& m, uint16_t segment) {
    toolkit::Segment work = toolkit::Segment::of(m, segment);
    for (uint16_t i = 0; i < kWorkBufferBytes; ++i)
        m.write8(toolkit::kVideoSegment, i, work.read8(i));
}

}  // namespace parts::part3
