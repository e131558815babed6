#pragma once
#include <array>
#include <cstdint>

#include "pc/clock.h"

namespace pc::vga {

class Sequencer;

// Beam timing derived from the CRTC, the sequencer clocking and the clock select.
struct CrtcTiming {
    Ticks line_ticks = 0;
    Ticks frame_ticks = 0;
    Ticks active_ticks = 0;  // the displayed part of each line
    int total_lines = 0;
    int display_lines = 0;
    int retrace_start = 0;  // first line of vertical retrace
    int retrace_lines = 0;  // its length in lines
    friend bool operator==(const CrtcTiming&, const CrtcTiming&) = default;

    Ticks retrace_start_ticks() const { return retrace_start * line_ticks; }
    // Where the beam is, `pos` ticks after the start of line 0.
    bool in_vertical_retrace(Ticks pos) const;
    bool in_blank(Ticks pos) const;  // outside the active area: borders, blanking, retrace
    // The next time after `pos` (within the same or the next frame) at which the retrace or the
    // blank bit can change; a lower bound, never later than the real edge.
    Ticks next_retrace_edge(Ticks pos) const;
    Ticks next_blank_edge(Ticks pos) const;
};

// CRT controller (3D4h index, 3D5h data): timing and display address generation.
class Crtc {
  public:
    static constexpr uint8_t kHorizontalTotal = 0x00;
    static constexpr uint8_t kHorizontalDisplayEnd = 0x01;
    static constexpr uint8_t kVerticalTotal = 0x06;
    static constexpr uint8_t kOverflow = 0x07;
    static constexpr uint8_t kPresetRowScan = 0x08;
    static constexpr uint8_t kMaximumScanLine = 0x09;
    static constexpr uint8_t kStartAddressHigh = 0x0C;
    static constexpr uint8_t kStartAddressLow = 0x0D;
    static constexpr uint8_t kVerticalRetraceStart = 0x10;
    static constexpr uint8_t kVerticalRetraceEnd = 0x11;
    static constexpr uint8_t kVerticalDisplayEnd = 0x12;
    static constexpr uint8_t kOffset = 0x13;
    static constexpr uint8_t kUnderlineLocation = 0x14;
    static constexpr uint8_t kModeControl = 0x17;
    static constexpr uint8_t kLineCompare = 0x18;
    static constexpr int kRegisterCount = 0x19;

    uint8_t index() const { return index_; }
    void set_index(uint8_t value) { index_ = value & 0x1F; }
    uint8_t read_data() const { return reg(index_); }
    // Returns true when a register that shapes the beam timing was written.
    bool write_data(uint8_t value);
    uint8_t reg(uint8_t i) const { return i < kRegisterCount ? regs_[i] : 0; }

    uint16_t start_address() const {
        return uint16_t((regs_[kStartAddressHigh] << 8) | regs_[kStartAddressLow]);
    }
    uint8_t offset() const { return regs_[kOffset]; }
    int scan_lines_per_row() const { return (regs_[kMaximumScanLine] & 0x1F) + 1; }
    bool double_scan() const { return regs_[kMaximumScanLine] & 0x80; }
    bool doubleword_mode() const { return regs_[kUnderlineLocation] & 0x40; }
    bool count_by_4() const { return regs_[kUnderlineLocation] & 0x20; }
    bool byte_mode() const { return regs_[kModeControl] & 0x40; }
    bool address_wrap_ma15() const { return regs_[kModeControl] & 0x20; }
    bool count_by_2() const { return regs_[kModeControl] & 0x08; }
    bool no_ma14_substitution() const { return regs_[kModeControl] & 0x02; }
    bool no_ma13_substitution() const { return regs_[kModeControl] & 0x01; }
    int display_chars() const { return regs_[kHorizontalDisplayEnd] + 1; }
    int display_lines() const;
    bool write_protected() const { return regs_[kVerticalRetraceEnd] & 0x80; }

    CrtcTiming timing(const Sequencer& sequencer, uint8_t misc_output) const;

  private:
    int vertical_total() const;
    int vertical_retrace_start() const;

    uint8_t index_ = 0;
    std::array<uint8_t, kRegisterCount> regs_{};
};

}  // namespace pc::vga
