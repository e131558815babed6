#pragma once
#include <array>
#include <cstdint>
#include <memory>

namespace pc::gf1 {

// The card's 1 MiB of sample memory. Addresses wrap at 1 MiB.
class Dram {
  public:
    static constexpr uint32_t kSize = 0x100000;
    static constexpr uint32_t kAddressMask = kSize - 1;

    Dram();

    uint8_t read8(uint32_t address) const { return (*bytes_)[address & kAddressMask]; }
    void write8(uint32_t address, uint8_t value) { (*bytes_)[address & kAddressMask] = value; }

    // 8-bit data is signed; scaled by 256 to the 16-bit range the mixer works in.
    int16_t sample8(uint32_t address) const { return int16_t(uint16_t(read8(address) << 8)); }
    // 16-bit data is signed little-endian; its word address lies inside a 256 KB bank.
    int16_t sample16(uint32_t word_address) const {
        uint32_t byte_address = word_to_byte_address(word_address & kAddressMask);
        return int16_t(uint16_t(read8(byte_address) | (read8(byte_address + 1) << 8)));
    }

    static constexpr uint32_t word_to_byte_address(uint32_t word_address) {
        return (word_address & 0xC0000) | ((word_address & 0x1FFFF) << 1);
    }

  private:
    std::unique_ptr<std::array<uint8_t, kSize>> bytes_;
};

}  // namespace pc::gf1
