#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "pc/far_ptr.h"

namespace pc {

// A device that answers CPU accesses to A0000h..BFFFFh (the VGA plugs in here).
class MemoryWindowDevice {
  public:
    virtual ~MemoryWindowDevice() = default;
    // addr is the linear address, A0000h..BFFFFh.
    virtual uint8_t read8(uint32_t addr) = 0;
    virtual void write8(uint32_t addr, uint8_t value) = 0;
};

// 1 MiB of real-mode memory. Addresses wrap at 1 MiB as with the A20 gate closed; a word at
// offset FFFFh takes its high byte from offset 0 of the same segment, as the 8086 does.
class Memory {
  public:
    static constexpr uint32_t kSize = 0x100000;
    static constexpr uint32_t kWindowStart = 0xA0000;
    static constexpr uint32_t kWindowEnd = 0xC0000;  // exclusive

    Memory();

    static constexpr uint32_t linear(uint16_t seg, uint16_t off) {
        return (uint32_t(seg) * 16 + off) & (kSize - 1);
    }
    static constexpr bool in_window(uint32_t addr) {
        return addr >= kWindowStart && addr < kWindowEnd;
    }

    void attach_window(MemoryWindowDevice* device) { window_ = device; }

    uint8_t read8(uint32_t addr) const;
    void write8(uint32_t addr, uint8_t value);
    uint8_t read8(uint16_t seg, uint16_t off) const { return read8(linear(seg, off)); }
    void write8(uint16_t seg, uint16_t off, uint8_t v) { write8(linear(seg, off), v); }
    uint16_t read16(uint16_t seg, uint16_t off) const;
    void write16(uint16_t seg, uint16_t off, uint16_t v);
    uint32_t read32(uint16_t seg, uint16_t off) const;
    void write32(uint16_t seg, uint16_t off, uint32_t v);
    FarPtr read_far(uint16_t seg, uint16_t off) const;
    void write_far(uint16_t seg, uint16_t off, FarPtr p);

    // Direct access to conventional memory for code that owns a block there (work buffers,
    // pictures). Returns nullptr if [addr, addr+len) is not plain RAM below the window.
    uint8_t* ram(uint32_t addr, uint32_t len);
    const uint8_t* ram(uint32_t addr, uint32_t len) const;

  private:
    std::unique_ptr<std::array<uint8_t, kSize>> bytes_;
    MemoryWindowDevice* window_ = nullptr;
};

}  // namespace pc
