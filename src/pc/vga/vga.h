#pragma once
#include <cstdint>
#include <memory>

#include "pc/clock.h"
#include "pc/event_queue.h"
#include "pc/memory.h"
#include "pc/port_bus.h"
#include "pc/sinks.h"
#include "pc/vga/attribute_controller.h"
#include "pc/vga/crtc.h"
#include "pc/vga/dac.h"
#include "pc/vga/graphics_controller.h"
#include "pc/vga/memory_pipeline.h"
#include "pc/vga/sequencer.h"

namespace pc {
class Machine;
}

namespace pc::vga {

class VideoBios;

// The VGA adapter: its registers on the I/O ports, video memory in the A0000h window, the
// beam timing and the video BIOS on int 10h. At the start of each vertical retrace it emits the
// picture of the frame that has just been displayed to the machine's frame sink, then latches
// the start address for the frame to come; so a page flipped before a retrace wait is on screen
// from that retrace on, and the next frame emitted shows it. A frame's time is the retrace at
// which it was emitted. A frame row is one distinct display row (320x200 in mode 13h, 320x400
// in the 400-line mode, 320x100 with four scan lines per row); the monitor shows each row on
// timing().display_lines / height scan lines. A frame the machine's frame demand does not want
// is emitted without its picture, which is then never scanned out.
class Vga final : public PortDevice {
  public:
    static constexpr uint16_t kAttributePort = 0x3C0;
    static constexpr uint16_t kAttributeReadPort = 0x3C1;
    static constexpr uint16_t kMiscOutputWritePort = 0x3C2;
    static constexpr uint16_t kSequencerIndexPort = 0x3C4;
    static constexpr uint16_t kSequencerDataPort = 0x3C5;
    static constexpr uint16_t kPelMaskPort = 0x3C6;
    static constexpr uint16_t kDacReadIndexPort = 0x3C7;
    static constexpr uint16_t kDacWriteIndexPort = 0x3C8;
    static constexpr uint16_t kDacDataPort = 0x3C9;
    static constexpr uint16_t kMiscOutputReadPort = 0x3CC;
    static constexpr uint16_t kGraphicsIndexPort = 0x3CE;
    static constexpr uint16_t kGraphicsDataPort = 0x3CF;
    static constexpr uint16_t kCrtcIndexPort = 0x3D4;
    static constexpr uint16_t kCrtcDataPort = 0x3D5;
    static constexpr uint16_t kInputStatus1Port = 0x3DA;
    static constexpr uint8_t kStatusBlank = 0x01;
    static constexpr uint8_t kStatusRetrace = 0x08;

    explicit Vga(Machine& machine);
    ~Vga() override;
    Vga(const Vga&) = delete;
    Vga& operator=(const Vga&) = delete;

    // --- bus side ---
    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;
    Ticks steady_until(uint16_t port, uint8_t mask, Ticks now) override;

    // --- inspection, for tests and the front end ---
    const MemoryPipeline& memory() const { return memory_; }
    uint8_t plane_byte(int plane, uint16_t offset) const {
        return memory_.plane_byte(plane, offset);
    }
    uint32_t latches() const { return memory_.latches(); }  // plane p in byte p
    DacColour dac_entry(uint8_t index) const { return dac_.entry(index); }
    const Dac& dac() const { return dac_; }
    const Sequencer& sequencer() const { return sequencer_; }
    const Crtc& crtc() const { return crtc_; }
    const GraphicsController& graphics() const { return graphics_; }
    const AttributeController& attribute() const { return attribute_; }
    uint8_t misc_output() const { return misc_output_; }
    const CrtcTiming& timing() const { return timing_; }
    // The start address the CRTC took at the last vertical retrace.
    uint16_t latched_start_address() const { return latched_start_; }
    // The picture the beam is drawing now: latched start address, memory and DAC as they are.
    Frame scan_out() const;
    // Frames emitted so far, one per vertical retrace begun.
    uint64_t frame_number() const { return frames_; }
    // Ticks since the start of line 0 of the current frame.
    Ticks beam_position() const;
    Ticks next_retrace_start() const;
    uint8_t input_status_1() const;

    VideoBios& bios() { return *bios_; }

  private:
    uint16_t crtc_index_port() const { return misc_output_ & 1 ? 0x3D4 : 0x3B4; }
    void write_misc_output(uint8_t value);
    void update_timing();
    void schedule_retrace();
    void on_retrace_start();

    Machine& machine_;
    Sequencer sequencer_;
    Crtc crtc_;
    GraphicsController graphics_;
    AttributeController attribute_;
    Dac dac_;
    MemoryPipeline memory_;
    uint8_t misc_output_ = 0;

    CrtcTiming timing_;
    Ticks frame_origin_ = 0;  // a time at which line 0 began
    EventId retrace_event_ = 0;
    uint16_t latched_start_ = 0;
    uint64_t frames_ = 0;
    Frame frame_;  // reused for every emitted frame

    std::unique_ptr<VideoBios> bios_;
};

}  // namespace pc::vga
