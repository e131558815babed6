#pragma once
#include <array>
#include <cstdint>

namespace pc::vga {

// One DAC entry as programmed: three 6-bit values.
struct DacColour {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(DacColour, DacColour) = default;
};

// The 6-bit value as the 8-bit level a frame carries: the top bits repeated below.
constexpr uint8_t expand_6_to_8(uint8_t v) {
    return uint8_t((v << 2) | (v >> 4));
}

// The colour DAC: 3C8h write index, 3C7h read index and state, 3C9h data, 3C6h pel mask.
class Dac {
  public:
    Dac();

    void set_write_index(uint8_t index);
    void set_read_index(uint8_t index);
    uint8_t write_index() const { return write_index_; }
    uint8_t state() const { return reading_ ? 0x03 : 0x00; }
    void write_data(uint8_t value);
    uint8_t read_data();
    uint8_t pel_mask() const { return pel_mask_; }
    void set_pel_mask(uint8_t mask) { pel_mask_ = mask; }

    DacColour entry(uint8_t index) const { return entries_[index]; }
    // Packed 8-bit RGB (red in bits 23..16) of an entry, for the scan-out.
    uint32_t rgb(uint8_t index) const { return rgb_[index]; }

  private:
    void store(uint8_t index, DacColour colour);

    std::array<DacColour, 256> entries_{};
    std::array<uint32_t, 256> rgb_{};
    std::array<uint8_t, 3> pending_{};  // a triple is stored when its blue arrives
    uint8_t write_index_ = 0;
    uint8_t read_index_ = 0;
    uint8_t write_component_ = 0;
    uint8_t read_component_ = 0;
    bool reading_ = false;
    uint8_t pel_mask_ = 0xFF;
};

}  // namespace pc::vga
