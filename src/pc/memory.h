#pragma once
#include <cstdint>
#include <memory>

#include "pc/far_ptr.h"
#include "pc/vga/memory_pipeline.h"

namespace pc {

// 1 MiB of real-mode memory. Addresses wrap at 1 MiB as with the A20 gate closed; a word at
// offset FFFFh takes its high byte from offset 0 of the same segment, as the 8086 does.
// A0000h..BFFFFh is the video adapter's window: its memory pipeline answers there, inline,
// since that is the busiest path of the machine. With no adapter, reads there give FFh.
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
    // How many bytes from `addr` on (up to a segment's worth) are all in or all out of the
    // window.
    static constexpr uint32_t same_side_bytes(uint32_t addr) {
        if (addr < kWindowStart) return kWindowStart - addr;
        if (addr < kWindowEnd) return kWindowEnd - addr;
        return 0x10000;
    }

    void attach_window(vga::MemoryPipeline* video) { video_ = video; }

    uint8_t read8(uint32_t addr) const {
        addr &= kSize - 1;
        if (in_window(addr)) return video_ ? video_->read(addr) : 0xFF;
        return bytes_[addr];
    }
    void write8(uint32_t addr, uint8_t value) {
        addr &= kSize - 1;
        if (!in_window(addr))
            bytes_[addr] = value;
        else if (video_)
            video_->write(addr, value);
    }
    // `count` writes of byte_at(i) to addr + i, all inside the window; byte_at must not read
    // the window.
    template <typename ByteAt>
    void write_window_run(uint32_t addr, uint32_t count, ByteAt byte_at) {
        if (video_) video_->write_run(addr, count, byte_at);
    }
    // `count` bytes copied one by one from `from` to `to`, both runs inside the window.
    void copy_window_run(uint32_t from, uint32_t to, uint32_t count) {
        if (video_) video_->copy_run(from, to, count);
    }
    uint8_t read8(uint16_t seg, uint16_t off) const { return read8(linear(seg, off)); }
    void write8(uint16_t seg, uint16_t off, uint8_t v) { write8(linear(seg, off), v); }
    uint16_t read16(uint16_t seg, uint16_t off) const {
        return uint16_t(read8(seg, off) | (read8(seg, uint16_t(off + 1)) << 8));
    }
    void write16(uint16_t seg, uint16_t off, uint16_t v) {
        write8(seg, off, uint8_t(v));
        write8(seg, uint16_t(off + 1), uint8_t(v >> 8));
    }
    uint32_t read32(uint16_t seg, uint16_t off) const {
        return read16(seg, off) | (uint32_t(read16(seg, uint16_t(off + 2))) << 16);
    }
    void write32(uint16_t seg, uint16_t off, uint32_t v) {
        write16(seg, off, uint16_t(v));
        write16(seg, uint16_t(off + 2), uint16_t(v >> 16));
    }
    FarPtr read_far(uint16_t seg, uint16_t off) const {
        return FarPtr{read16(seg, uint16_t(off + 2)), read16(seg, off)};
    }
    void write_far(uint16_t seg, uint16_t off, FarPtr p) {
        write16(seg, off, p.offset);
        write16(seg, uint16_t(off + 2), p.segment);
    }

    // Direct access to conventional memory for code that owns a block there (work buffers,
    // pictures). Returns nullptr if [addr, addr+len) is not plain RAM below the window.
    uint8_t* ram(uint32_t addr, uint32_t len);
    const uint8_t* ram(uint32_t addr, uint32_t len) const;

  private:
    std::unique_ptr<uint8_t[]> bytes_;
    vga::MemoryPipeline* video_ = nullptr;
};

}  // namespace pc
