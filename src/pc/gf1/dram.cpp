#include "pc/gf1/dram.h"

namespace pc::gf1 {

Dram::Dram() : bytes_(std::make_unique<std::array<uint8_t, kSize>>()) {
    bytes_->fill(0);
}

int16_t Dram::sample16(uint32_t word_address) const {
    uint32_t byte_address = word_to_byte_address(word_address & kAddressMask);
    return int16_t(uint16_t(read8(byte_address) | (read8(byte_address + 1) << 8)));
}

}  // namespace pc::gf1
