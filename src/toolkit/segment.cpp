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

void Segment::fill(uint16_t offset, uint32_t count, uint8_t value) {
    if (machine_) {
        machine_->fill_bytes(segment_, offset, count, value);
        return;
    }
    if (whole_ram()) {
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

void Segment::copy_to(uint16_t from, Segment destination, uint16_t to, uint32_t count) const {
    if (whole_ram() && destination.machine_) {
        // Plain bytes into the machine: a stretch for each side of the source's wrap.
        while (count > 0) {
            uint32_t stretch = std::min<uint32_t>(count, 0x10000u - from);
            destination.machine_->write_bytes(destination.segment_, to,
                                              bytes_.subspan(from, stretch));
            count -= stretch;
            from = uint16_t(from + stretch);
            to = uint16_t(to + stretch);
        }
        return;
    }
    if (machine_ && destination.machine_ == machine_) {
        machine_->copy_bytes({segment_, from}, {destination.segment_, to}, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        destination.write8(uint16_t(to + i), read8(uint16_t(from + i)));
}

}  // namespace toolkit
