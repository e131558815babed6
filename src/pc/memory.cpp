#include "pc/memory.h"

namespace pc {

Memory::Memory() : bytes_(std::make_unique<uint8_t[]>(kSize)) {}

uint16_t Memory::read16(uint16_t seg, uint16_t off) const {
    return uint16_t(read8(seg, off) | (read8(seg, uint16_t(off + 1)) << 8));
}

void Memory::write16(uint16_t seg, uint16_t off, uint16_t v) {
    write8(seg, off, uint8_t(v));
    write8(seg, uint16_t(off + 1), uint8_t(v >> 8));
}

uint32_t Memory::read32(uint16_t seg, uint16_t off) const {
    return read16(seg, off) | (uint32_t(read16(seg, uint16_t(off + 2))) << 16);
}

void Memory::write32(uint16_t seg, uint16_t off, uint32_t v) {
    write16(seg, off, uint16_t(v));
    write16(seg, uint16_t(off + 2), uint16_t(v >> 16));
}

FarPtr Memory::read_far(uint16_t seg, uint16_t off) const {
    return FarPtr{read16(seg, uint16_t(off + 2)), read16(seg, off)};
}

void Memory::write_far(uint16_t seg, uint16_t off, FarPtr p) {
    write16(seg, off, p.offset);
    write16(seg, uint16_t(off + 2), p.segment);
}

uint8_t* Memory::ram(uint32_t addr, uint32_t len) {
    if (addr >= kWindowStart || len > kWindowStart - addr) return nullptr;
    return bytes_.get() + addr;
}

const uint8_t* Memory::ram(uint32_t addr, uint32_t len) const {
    if (addr >= kWindowStart || len > kWindowStart - addr) return nullptr;
    return bytes_.get() + addr;
}

}  // namespace pc
