#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pc::vga {

class GraphicsController;
class Sequencer;

// The four 64 KB planes and the CPU's way into them: the window decode, chain-4 and odd/even
// addressing, the latches and the read and write modes. Byte p of the 32-bit word at plane
// offset P is plane p's byte at P, so one load fetches all four planes as the CRTC and the
// latches do.
class MemoryPipeline {
  public:
    static constexpr uint32_t kPlaneSize = 0x10000;

    MemoryPipeline();

    // Takes the decoded register state; call after any write that changes it.
    void configure(const Sequencer& sequencer, const GraphicsController& graphics);

    uint8_t read(uint32_t linear_address);
    void write(uint32_t linear_address, uint8_t value) {
        uint32_t a = linear_address - window_base_;
        if (a >= window_size_) return;
        if (chain4_fast_write_) {
            // Mode 13h with a plain write: the byte goes to plane a & 3 unchanged.
            uint32_t plane = a & 3;
            if (map_mask_ >> plane & 1) bytes_[(a & 0xFFFC) * 4 + plane] = value;
            return;
        }
        write_slow(a, value);
    }

    uint32_t word(uint16_t offset) const {
        uint32_t w;
        std::memcpy(&w, &bytes_[size_t(offset) * 4], 4);
        return w;
    }
    // All four planes as the CRTC fetches them: plane offset P at bytes 4P to 4P+3.
    const uint8_t* words() const { return bytes_.data(); }
    uint8_t plane_byte(int plane, uint16_t offset) const {
        return bytes_[size_t(offset) * 4 + (plane & 3)];
    }
    uint32_t latches() const { return latches_; }
    void clear_all() { std::fill(bytes_.begin(), bytes_.end(), uint8_t(0)); }

  private:
    static_assert(std::endian::native == std::endian::little, "plane p is byte p of a word");

    void set_word(uint16_t offset, uint32_t w) { std::memcpy(&bytes_[size_t(offset) * 4], &w, 4); }
    void write_slow(uint32_t a, uint8_t value);
    uint32_t combine(uint8_t value) const;

    std::vector<uint8_t> bytes_;
    uint32_t latches_ = 0;

    // Decoded from the registers by configure().
    uint32_t window_base_ = 0xA0000;
    uint32_t window_size_ = 0x10000;
    bool chain4_ = false;
    bool write_odd_even_ = false;
    bool read_odd_even_ = false;
    bool chain4_fast_write_ = false;
    uint8_t map_mask_ = 0;
    uint8_t read_map_ = 0;
    bool read_compare_ = false;
    uint32_t compare_ = 0;    // colour compare, one byte of 00 or FF per plane
    uint32_t dont_care_ = 0;  // colour don't care, likewise
    uint8_t write_mode_ = 0;
    uint8_t rotate_ = 0;
    uint8_t function_ = 0;
    uint32_t set_reset_ = 0;
    uint32_t enable_set_reset_ = 0;
    uint8_t bit_mask_ = 0;
};

}  // namespace pc::vga
