#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/machine.h"
#include "pc/vga/vga.h"
#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "support/scripted_music_clock.h"

namespace support {

// A PC for show parts and their effect modules: the VGA (in mode 13h, as after power-on), DOS,
// and a scripted music clock on int 60h in place of a host.
//
//   support::PartHarness h;
//   h.clock().run_at_rate(0);                 // the music starts now, 70 ticks a second
//   EXPECT_EQ(h.run_part<Part1>("PART1.EXE"), 0);
//   EXPECT_EQ(h.chained_pixel(160, 100), 42);
//
// or, for one module:
//
//   TerrainEffect terrain(h.shared_blocks());
//   h.call(terrain, 0);                       // set-up and the first frame
//   h.call_ticks(terrain, 1, 50);             // one call per local tick
//   h.run_window(terrain, 51, 968);           // or at the show's pace, to the window's end
class PartHarness {
  public:
    PartHarness();
    ~PartHarness();
    PartHarness(const PartHarness&) = delete;
    PartHarness& operator=(const PartHarness&) = delete;

    pc::Machine& machine() { return machine_; }
    pc::vga::Vga& vga() { return vga_; }
    pc::dos::Dos& dos() { return dos_; }
    ScriptedMusicClock& clock() { return clock_; }

    // Virtual time from now after which a run ends (see run_program); none by default.
    void limit_run(double seconds);

    // --- whole programs ---

    // EXECs the program as `dos_name` (registered on first use) and returns its return code;
    // nothing when the run reached the time limit first.
    std::optional<uint8_t> run_program(const std::string& dos_name,
                                       const pc::dos::ProgramFactory& factory);
    template <class Part>
    std::optional<uint8_t> run_part(const std::string& dos_name = "PART.EXE") {
        return run_program(dos_name, [] { return std::make_unique<Part>(); });
    }

    // --- one module ---

    // A 64 KB block from DOS memory holding `image` (zeros after it), recorded as `which`.
    uint16_t add_shared_block(runtime::SharedBlock which, std::span<const uint8_t> image = {});
    const runtime::SharedBlockRecords& shared_blocks() const { return records_; }
    // The driver's call of the module's entry.
    void call(runtime::EffectModule& module, uint16_t local_tick);
    // One call per local tick, first to last inclusive.
    void call_ticks(runtime::EffectModule& module, uint16_t first, uint16_t last);
    // The module alone in a window [0, end) of the timeline driver, as in the show: the clock
    // starts at local tick `first` and runs at 70 ticks a second, so the module's own retrace
    // waits set the pace. Returns once the clock has reached `end`.
    void run_window(runtime::EffectModule& module, uint16_t first, uint16_t end);

    // --- frames (one at the start of each vertical retrace) ---

    // Keeps the last `count` emitted frames (4 by default; 0 turns the scan-out off).
    void keep_frames(size_t count);
    const std::deque<pc::Frame>& frames() const { return frames_; }
    const pc::Frame& last_frame() const { return frames_.back(); }
    uint64_t frames_emitted() const { return frames_emitted_; }
    // Called for every emitted frame, in addition to keeping it.
    void on_frame(std::function<void(const pc::Frame&)> watcher) { watcher_ = std::move(watcher); }
    // The picture as the beam would draw it now.
    pc::Frame screen() const { return vga_.scan_out(); }
    // Writes a frame as a PNG under the test temporary directory and returns the path.
    std::string save_png(const pc::Frame& frame, const std::string& name) const;

    // --- video memory and DAC ---

    uint8_t plane_byte(int plane, uint16_t offset) const { return vga_.plane_byte(plane, offset); }
    // Colour number of pixel (x, y) of the 320x200 chained (mode 13h) screen.
    uint8_t chained_pixel(int x, int y) const;
    // All 64000 pixels of the chained screen, row by row.
    std::vector<uint8_t> chained_screen() const;
    // Colour number of pixel (x, y) of the unchained page at `page`, 80 bytes per row.
    uint8_t planar_pixel(uint16_t page, int x, int y) const;
    pc::vga::DacColour dac(uint8_t colour) const { return vga_.dac_entry(colour); }
    // All 256 DAC colours as a Palette's 768 6-bit values.
    std::array<uint8_t, 768> dac_palette() const;

    // --- port writes ---

    // Records every port write from now on (the polling fast path is off while recording).
    void record_ports();
    // The writes recorded so far, and stop recording.
    std::vector<pc::TraceRecord> take_port_writes();

  private:
    pc::Machine machine_;
    pc::vga::Vga& vga_;
    pc::dos::Dos& dos_;
    ScriptedMusicClock clock_;
    runtime::SharedBlockRecords records_;
    std::deque<pc::Frame> frames_;
    size_t keep_ = 4;
    uint64_t frames_emitted_ = 0;
    std::function<void(const pc::Frame&)> watcher_;
    std::vector<pc::TraceRecord> port_writes_;
};

// 8-bit RGB of pixel (x, y) of a frame.
std::array<uint8_t, 3> rgb_at(const pc::Frame& frame, int x, int y);

}  // namespace support
