#pragma once
#include <array>
#include <cstdint>

namespace pc::vga {

// Attribute controller (3C0h index/data through a flip-flop, 3C1h data read): turns the bits
// fetched from the planes into DAC addresses.
class AttributeController {
  public:
    static constexpr uint8_t kModeControl = 0x10;
    static constexpr uint8_t kOverscan = 0x11;
    static constexpr uint8_t kColourPlaneEnable = 0x12;
    static constexpr uint8_t kHorizontalPanning = 0x13;
    static constexpr uint8_t kColourSelect = 0x14;
    static constexpr uint8_t kPaletteAddressSource = 0x20;
    static constexpr int kRegisterCount = 0x15;

    void write(uint8_t value);                         // a write to 3C0h
    uint8_t read_index() const;                        // 3C0h
    uint8_t read_data() const { return reg(index_); }  // 3C1h
    void reset_flip_flop() { expect_data_ = false; }   // by any read of input status 1
    bool expects_data() const { return expect_data_; }
    uint8_t reg(uint8_t i) const { return i < kRegisterCount ? regs_[i] : 0; }
    // With the palette address source clear the screen shows the overscan colour.
    bool video_enabled() const { return palette_address_source_; }

    uint8_t overscan() const { return regs_[kOverscan]; }
    // DAC address (before the pel mask) for a 4-bit planar pixel and for an 8-bit pixel of the
    // 256-colour modes, which passes through the palette one nibble at a time.
    uint8_t planar_index(uint8_t colour) const { return planar_map_[colour & 0x0F]; }
    uint8_t byte_index(uint8_t pixel) const { return byte_map_[pixel]; }

  private:
    void rebuild_maps();

    bool expect_data_ = false;
    bool palette_address_source_ = false;
    uint8_t index_ = 0;
    std::array<uint8_t, kRegisterCount> regs_{};
    std::array<uint8_t, 16> planar_map_{};
    std::array<uint8_t, 256> byte_map_{};
};

}  // namespace pc::vga
