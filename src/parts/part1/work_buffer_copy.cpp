#include "parts/part1/work_buffer_copy.h"

#include "pc/machine.h"
#include "toolkit/fixed_step.h"
#include "toolkit/row_table.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part1 {

namespace {

constexpr uint16_t kRowBytes = 320;

void copy_row(pc::Machine& m, toolkit::Segment work, uint16_t from, uint16_t to) {
    work.copy_to(from, toolkit::Segment::of(m, toolkit::kVideoSegment), to, kRowBytes);
}

}  // namespace

void copy_work_buffer(pc::Machine& m, uint16_t work_buffer) {
    stretch_copy(m, work_buffer, toolkit::FixedStep{1, 0});
}

void stretch_copy(pc::Machine& m, uint16_t work_buffer, toolkit::FixedStep step) {
    toolkit::Segment work = toolkit::Segment::of(m, work_buffer);
    toolkit::FixedPosition source;
    for (int y = 0; y < toolkit::RowTable::kRows; ++y) {
        copy_row(m, work, uint16_t(source.integer * kRowBytes), uint16_t(y * kRowBytes));
        source.add(step);
    }
}

}  // namespace parts::part1
