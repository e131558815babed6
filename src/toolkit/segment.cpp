#include "toolkit/segment.h"

#include <algorithm>
#include <cstring>

#include "pc/machine.h"

namespace toolkit {

std::span<uint8_t> segment_ram(pc::Machine& machine, uint16_t segment) {
    uint32_t base = pc::Memory::linear(segment, 0);
    // Only a whole segment of plain RAM, so that no offset can wrap or reach the window.
    if (base + 0x10000 > pc::Memory::kWindowStart) return {};
    uint8_t* ram = machine.memory().ram(base, 0x10000);
    return ram ? std::span<uint8_t>(ram, 0x10000) : std::span<uint8_t>();
}

Segment Segment::of(pc::Machine& machine, uint16_t segment) {
    std::span<uint8_t> ram = segment_ram(machine, segment);
    if (!ram.empty()) return Segment(ram);
    return Segment(machine, segment);
}

uint8_t Segment::read_through_machine(uint16_t offset) const {
    return machine_->read8(segment_, offset);
}

void Segment::write_through_machine(uint16_t offset, uint8_t value) {
    machine_->write8(segment_, offset, value);
}

void Segment::fill(uint16_t offset, uint32_t count, uint8_t value) {
    if (!machine_ && bytes_.size() == 0x10000) {
        // A whole segment: at most two stretches, split where the offset wraps.
        while (count > 0) {
            uint32_t stretch = std::min<uint32_t>(count, 0x10000u - offset);
            std::memset(bytes_.data() + offset, value, stretch);
            count -= stretch;
            offset = uint16_t(offset + stretch);
        }
        return;
    }
    for (uint32_t i = 0; i < count; ++i) write8(uint16_t(offset + i), value);
}

}  // namespace toolkit
