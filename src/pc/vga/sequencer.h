#pragma once
#include <array>
#include <cstdint>

namespace pc::vga {

// Sequencer (3C4h index, 3C5h data): clocking, plane write enable and memory addressing.
class Sequencer {
  public:
    static constexpr uint8_t kReset = 0x00;
    static constexpr uint8_t kClockingMode = 0x01;
    static constexpr uint8_t kMapMask = 0x02;
    static constexpr uint8_t kCharacterMapSelect = 0x03;
    static constexpr uint8_t kMemoryMode = 0x04;
    static constexpr int kRegisterCount = 5;

    uint8_t index() const { return index_; }
    void set_index(uint8_t value) { index_ = value & 0x07; }
    uint8_t read_data() const { return index_ < kRegisterCount ? regs_[index_] : 0; }
    void write_data(uint8_t value) {
        if (index_ < kRegisterCount) regs_[index_] = value;
    }
    uint8_t reg(uint8_t i) const { return i < kRegisterCount ? regs_[i] : 0; }

    uint8_t map_mask() const { return regs_[kMapMask] & 0x0F; }
    bool chain4() const { return regs_[kMemoryMode] & 0x08; }
    // Odd/even addressing of CPU writes: on unless the disable bit is set.
    bool odd_even() const { return !(regs_[kMemoryMode] & 0x04); }
    bool eight_dot_characters() const { return regs_[kClockingMode] & 0x01; }
    bool half_dot_clock() const { return regs_[kClockingMode] & 0x08; }

  private:
    uint8_t index_ = 0;
    std::array<uint8_t, kRegisterCount> regs_{};
};

}  // namespace pc::vga
