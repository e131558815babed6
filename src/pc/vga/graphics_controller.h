#pragma once
#include <array>
#include <cstdint>

namespace pc::vga {

// Graphics controller (3CEh index, 3CFh data): the CPU side of video memory.
class GraphicsController {
  public:
    static constexpr uint8_t kSetReset = 0x00;
    static constexpr uint8_t kEnableSetReset = 0x01;
    static constexpr uint8_t kColourCompare = 0x02;
    static constexpr uint8_t kDataRotate = 0x03;
    static constexpr uint8_t kReadMapSelect = 0x04;
    static constexpr uint8_t kMode = 0x05;
    static constexpr uint8_t kMiscellaneous = 0x06;
    static constexpr uint8_t kColourDontCare = 0x07;
    static constexpr uint8_t kBitMask = 0x08;
    static constexpr int kRegisterCount = 9;

    enum class Function : uint8_t { Replace, And, Or, Xor };

    uint8_t index() const { return index_; }
    void set_index(uint8_t value) { index_ = value & 0x0F; }
    uint8_t read_data() const { return index_ < kRegisterCount ? regs_[index_] : 0; }
    void write_data(uint8_t value) {
        if (index_ < kRegisterCount) regs_[index_] = value;
    }
    uint8_t reg(uint8_t i) const { return i < kRegisterCount ? regs_[i] : 0; }

    uint8_t set_reset() const { return regs_[kSetReset] & 0x0F; }
    uint8_t enable_set_reset() const { return regs_[kEnableSetReset] & 0x0F; }
    uint8_t colour_compare() const { return regs_[kColourCompare] & 0x0F; }
    uint8_t rotate_count() const { return regs_[kDataRotate] & 0x07; }
    Function function() const { return Function((regs_[kDataRotate] >> 3) & 0x03); }
    uint8_t read_map() const { return regs_[kReadMapSelect] & 0x03; }
    uint8_t write_mode() const { return regs_[kMode] & 0x03; }
    bool read_mode_compare() const { return regs_[kMode] & 0x08; }
    bool host_odd_even() const { return regs_[kMode] & 0x10; }
    bool shift_256() const { return regs_[kMode] & 0x40; }
    bool graphics_mode() const { return regs_[kMiscellaneous] & 0x01; }
    bool chain_odd_even() const { return regs_[kMiscellaneous] & 0x02; }
    uint8_t memory_map() const { return (regs_[kMiscellaneous] >> 2) & 0x03; }
    uint8_t colour_dont_care() const { return regs_[kColourDontCare] & 0x0F; }
    uint8_t bit_mask() const { return regs_[kBitMask]; }

  private:
    uint8_t index_ = 0;
    std::array<uint8_t, kRegisterCount> regs_{};
};

}  // namespace pc::vga
