#include "pc/vga/crtc.h"

#include <algorithm>

#include "pc/vga/sequencer.h"

namespace pc::vga {

namespace {

constexpr Ticks kTicksPerDot28 = kTicksPerSecond / 28'322'000;  // 720-dot clock, not exact

// Registers that shape the beam: horizontal and vertical timing, clocking.
constexpr bool is_timing_register(uint8_t i) {
    return i <= 0x07 || i == 0x09 || (i >= 0x10 && i <= 0x12);
}

}  // namespace

bool Crtc::write_data(uint8_t value) {
    if (index_ >= kRegisterCount) return false;
    if (write_protected() && index_ <= kOverflow) {
        // The protect bit covers CR00-CR07, except the line compare bit 8 in the overflow.
        if (index_ != kOverflow) return false;
        value = uint8_t((regs_[kOverflow] & ~0x10) | (value & 0x10));
    }
    regs_[index_] = value;
    return is_timing_register(index_);
}

int Crtc::vertical_total() const {
    uint8_t of = regs_[kOverflow];
    return regs_[kVerticalTotal] | ((of & 0x01) << 8) | ((of & 0x20) << 4);
}

int Crtc::display_lines() const {
    uint8_t of = regs_[kOverflow];
    return (regs_[kVerticalDisplayEnd] | ((of & 0x02) << 7) | ((of & 0x40) << 3)) + 1;
}

int Crtc::vertical_retrace_start() const {
    uint8_t of = regs_[kOverflow];
    return regs_[kVerticalRetraceStart] | ((of & 0x04) << 6) | ((of & 0x80) << 2);
}

CrtcTiming Crtc::timing(const Sequencer& sequencer, uint8_t misc_output) const {
    CrtcTiming t;
    int dots_per_char = sequencer.eight_dot_characters() ? 8 : 9;
    if (sequencer.half_dot_clock()) dots_per_char *= 2;
    Ticks ticks_per_dot = ((misc_output >> 2) & 0x03) == 1 ? kTicksPerDot28 : kTicksPerDot;
    int total_chars = regs_[kHorizontalTotal] + 5;
    t.line_ticks = Ticks(total_chars) * dots_per_char * ticks_per_dot;
    t.active_ticks =
        std::min<Ticks>(Ticks(display_chars()) * dots_per_char * ticks_per_dot, t.line_ticks);
    t.total_lines = vertical_total() + 2;
    t.frame_ticks = t.line_ticks * t.total_lines;
    t.display_lines = std::min(display_lines(), t.total_lines);
    t.retrace_start = vertical_retrace_start() % t.total_lines;
    // The retrace ends on the first line whose low four bits match the end register.
    int length = (regs_[kVerticalRetraceEnd] - t.retrace_start) & 0x0F;
    t.retrace_lines = length == 0 ? 16 : length;
    return t;
}

bool CrtcTiming::in_vertical_retrace(Ticks pos) const {
    int line = int(pos / line_ticks);
    int from_start = (line - retrace_start + total_lines) % total_lines;
    return from_start < retrace_lines;
}

bool CrtcTiming::in_blank(Ticks pos) const {
    int line = int(pos / line_ticks);
    return line >= display_lines || pos % line_ticks >= active_ticks;
}

Ticks CrtcTiming::next_retrace_edge(Ticks pos) const {
    Ticks start = retrace_start_ticks();
    Ticks end = start + retrace_lines * line_ticks;
    // A pulse that runs past the vertical total continues at the top of the next frame.
    if (pos < start && pos + frame_ticks < end) return end - frame_ticks;
    if (pos < start) return start;
    if (pos < end) return end;
    return start + frame_ticks;
}

Ticks CrtcTiming::next_blank_edge(Ticks pos) const {
    Ticks line_start = pos - pos % line_ticks;
    int line = int(pos / line_ticks);
    if (line < display_lines && pos < line_start + active_ticks) return line_start + active_ticks;
    if (line + 1 < display_lines) return line_start + line_ticks;
    return frame_ticks;  // blank until the next frame begins
}

}  // namespace pc::vga
