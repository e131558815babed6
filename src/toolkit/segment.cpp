#include "toolkit/segment.h"

#include "pc/machine.h"

namespace toolkit {

Segment Segment::of(pc::Machine& machine, uint16_t segment) {
    uint32_t base = pc::Memory::linear(segment, 0);
    // A whole segment of plain RAM below the video window is safe to touch directly.
    if (base + 0x10000 <= pc::Memory::kWindowStart) {
        if (uint8_t* ram = machine.memory().ram(base, 0x10000)) return Segment({ram, 0x10000});
    }
    return Segment(machine, segment);
}

uint8_t Segment::read8(uint16_t offset) const {
    if (machine_) return machine_->read8(segment_, offset);
    return offset < bytes_.size() ? bytes_[offset] : 0;
}

void Segment::write8(uint16_t offset, uint8_t value) {
    if (machine_)
        machine_->write8(segment_, offset, value);
    else if (offset < bytes_.size())
        bytes_[offset] = value;
}

void Segment::fill(uint16_t offset, uint32_t count, uint8_t value) {
    for (uint32_t i = 0; i < count; ++i) write8(uint16_t(offset + i), value);
}

}  // namespace toolkit
