#include "pc/memory.h"

namespace pc {

Memory::Memory() : bytes_(std::make_unique<uint8_t[]>(kSize)) {}

uint8_t* Memory::ram(uint32_t addr, uint32_t len) {
    if (addr >= kWindowStart || len > kWindowStart - addr) return nullptr;
    return bytes_.get() + addr;
}

const uint8_t* Memory::ram(uint32_t addr, uint32_t len) const {
    if (addr >= kWindowStart || len > kWindowStart - addr) return nullptr;
    return bytes_.get() + addr;
}

}  // namespace pc
