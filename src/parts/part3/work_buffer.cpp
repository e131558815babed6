#include "parts/part3/work_buffer.h"

#include "pc/machine.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part3 {

void show_work_buffer(pc::Machine& m, uint16_t segment) {
    toolkit::Segment::of(m, segment)
        .copy_to(0, toolkit::Segment::of(m, toolkit::kVideoSegment), 0, kWorkBufferBytes);
}

}  // namespace parts::part3
