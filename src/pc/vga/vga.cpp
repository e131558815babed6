#include "pc/vga/vga.h"

#include <algorithm>

#include "pc/machine.h"
#include "pc/vga/scan_out.h"
#include "pc/vga/video_bios.h"

namespace pc::vga {

Vga::Vga(Machine& machine) : machine_(machine) {
    machine_.ports().claim(0x3B4, 2, this);
    machine_.ports().claim(0x3BA, 1, this);
    machine_.ports().claim(0x3C0, 16, this);
    machine_.ports().claim(0x3D4, 2, this);
    machine_.ports().claim(0x3DA, 1, this);
    machine_.memory().attach_window(&memory_);
    frame_origin_ = machine_.now();
    timing_ = crtc_.timing(sequencer_, misc_output_);
    bios_ = std::make_unique<VideoBios>(machine_, *this);
    // Power-on: the adapter comes up as the BIOS leaves it after setting mode 13h.
    bios_->set_mode(0x13);
    latched_start_ = crtc_.start_address();
    update_timing();
    schedule_retrace();
}

Vga::~Vga() {
    machine_.cancel(retrace_event_);
    machine_.memory().attach_window(nullptr);
    machine_.ports().release(0x3B4, 2, this);
    machine_.ports().release(0x3BA, 1, this);
    machine_.ports().release(0x3C0, 16, this);
    machine_.ports().release(0x3D4, 2, this);
    machine_.ports().release(0x3DA, 1, this);
}

uint8_t Vga::in8(uint16_t port) {
    switch (port) {
        case kAttributePort:
            return attribute_.read_index();
        case kAttributeReadPort:
            return attribute_.read_data();
        case kMiscOutputWritePort:
            return 0x00;  // input status 0: no interrupt pending
        case kSequencerIndexPort:
            return sequencer_.index();
        case kSequencerDataPort:
            return sequencer_.read_data();
        case kPelMaskPort:
            return dac_.pel_mask();
        case kDacReadIndexPort:
            return dac_.state();
        case kDacWriteIndexPort:
            return dac_.write_index();
        case kDacDataPort:
            return dac_.read_data();
        case 0x3CA:
            return 0x00;  // feature control
        case kMiscOutputReadPort:
            return misc_output_;
        case kGraphicsIndexPort:
            return graphics_.index();
        case kGraphicsDataPort:
            return graphics_.read_data();
        default:
            break;
    }
    uint16_t base = crtc_index_port();
    if (port == base) return crtc_.index();
    if (port == base + 1) return crtc_.read_data();
    if (port == base + 6) {
        attribute_.reset_flip_flop();
        return input_status_1();
    }
    return 0xFF;
}

void Vga::out8(uint16_t port, uint8_t value) {
    switch (port) {
        case kAttributePort:
            attribute_.write(value);
            return;
        case kMiscOutputWritePort:
            write_misc_output(value);
            return;
        case kSequencerIndexPort:
            sequencer_.set_index(value);
            return;
        case kSequencerDataPort:
            sequencer_.write_data(value);
            if (sequencer_.index() == Sequencer::kMapMask)
                memory_.set_map_mask(sequencer_.map_mask());
            else
                memory_.configure(sequencer_, graphics_);
            if (sequencer_.index() == Sequencer::kClockingMode) update_timing();
            return;
        case kPelMaskPort:
            dac_.set_pel_mask(value);
            return;
        case kDacReadIndexPort:
            dac_.set_read_index(value);
            return;
        case kDacWriteIndexPort:
            dac_.set_write_index(value);
            return;
        case kDacDataPort:
            dac_.write_data(value);
            return;
        case kGraphicsIndexPort:
            graphics_.set_index(value);
            return;
        case kGraphicsDataPort:
            graphics_.write_data(value);
            memory_.configure(sequencer_, graphics_);
            return;
        default:
            break;
    }
    uint16_t base = crtc_index_port();
    if (port == base) {
        crtc_.set_index(value);
    } else if (port == base + 1) {
        if (crtc_.write_data(value)) update_timing();
    }
}

void Vga::write_misc_output(uint8_t value) {
    misc_output_ = value;
    update_timing();
}

Ticks Vga::beam_position() const {
    return (machine_.now() - frame_origin_) % timing_.frame_ticks;
}

uint8_t Vga::input_status_1() const {
    Ticks pos = beam_position();
    uint8_t status = 0;
    if (timing_.in_blank(pos)) status |= kStatusBlank;
    if (timing_.in_vertical_retrace(pos)) status |= kStatusRetrace;
    return status;
}

Ticks Vga::steady_until(uint16_t port, uint8_t mask, Ticks now) {
    if (port != crtc_index_port() + 6) return now;
    Ticks pos = (now - frame_origin_) % timing_.frame_ticks;
    Ticks edge = INT64_MAX - now;
    if (mask & kStatusRetrace) edge = std::min(edge, timing_.next_retrace_edge(pos) - pos);
    if (mask & kStatusBlank) edge = std::min(edge, timing_.next_blank_edge(pos) - pos);
    return now + edge;
}

Ticks Vga::next_retrace_start() const {
    Ticks pos = beam_position();
    Ticks start = timing_.retrace_start_ticks();
    return machine_.now() + (pos < start ? start - pos : timing_.frame_ticks - pos + start);
}

void Vga::update_timing() {
    CrtcTiming next = crtc_.timing(sequencer_, misc_output_);
    if (next == timing_) return;
    // Keep the beam where it is; a shorter frame starts again at its top.
    Ticks pos = timing_.frame_ticks ? beam_position() : 0;
    if (pos >= next.frame_ticks) pos = 0;
    timing_ = next;
    frame_origin_ = machine_.now() - pos;
    if (retrace_event_) schedule_retrace();
}

void Vga::schedule_retrace() {
    machine_.cancel(retrace_event_);
    retrace_event_ = machine_.schedule(next_retrace_start(), [this] { on_retrace_start(); });
}

void Vga::on_retrace_start() {
    retrace_event_ =
        machine_.schedule(machine_.now() + timing_.frame_ticks, [this] { on_retrace_start(); });
    if (machine_.has_frame_sink()) {
        if (machine_.frame_pixels_wanted()) {
            vga::scan_out(ScanSource{memory_, crtc_, graphics_, attribute_, dac_, latched_start_},
                          frame_);
        } else {
            frame_.width = frame_.height = 0;
            frame_.rgb.clear();
        }
        frame_.time = machine_.now();
        frame_.number = frames_;
        machine_.emit_frame(frame_);
    }
    ++frames_;
    latched_start_ = crtc_.start_address();
}

Frame Vga::scan_out() const {
    Frame f;
    vga::scan_out(ScanSource{memory_, crtc_, graphics_, attribute_, dac_, latched_start_}, f);
    f.time = machine_.now();
    f.number = frames_;
    return f;
}

}  // namespace pc::vga
