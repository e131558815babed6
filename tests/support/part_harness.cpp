#include "support/part_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "pc/frame_png.h"
#include "runtime/timeline_driver.h"

namespace support {

PartHarness::PartHarness()
    : vga_(machine_.component<pc::vga::Vga>()),
      dos_(machine_.component<pc::dos::Dos>()),
      clock_(machine_) {
    keep_frames(keep_);
}

PartHarness::~PartHarness() {
    machine_.set_frame_sink(nullptr);
    machine_.set_trace(nullptr);
}

void PartHarness::limit_run(double seconds) {
    machine_.set_stop_time(machine_.now() + pc::Ticks(seconds * double(pc::kTicksPerSecond)));
}

std::optional<uint8_t> PartHarness::run_program(const std::string& dos_name,
                                                const pc::dos::ProgramFactory& factory) {
    dos_.register_program(dos_name, factory);
    try {
        return dos_.run_program(dos_name, "");
    } catch (const pc::MachineStop&) {
        return std::nullopt;
    }
}

uint16_t PartHarness::add_shared_block(runtime::SharedBlock which, std::span<const uint8_t> image) {
    if (image.size() > runtime::kSharedBlockBytes)
        throw std::invalid_argument("shared block image larger than 64 KB");
    auto block = dos_.arena().allocate(runtime::kSharedBlockParagraphs, pc::dos::Dos::kRootPsp);
    if (block.error != pc::dos::DosError::None)
        throw std::runtime_error("no DOS memory for a shared block");
    for (uint32_t off = 0; off < runtime::kSharedBlockBytes; ++off)
        machine_.memory().write8(block.segment, uint16_t(off), off < image.size() ? image[off] : 0);
    records_.record(which, block.segment);
    return block.segment;
}

void PartHarness::call(runtime::EffectModule& module, uint16_t local_tick) {
    module.enter(machine_, local_tick);
}

void PartHarness::call_ticks(runtime::EffectModule& module, uint16_t first, uint16_t last) {
    for (uint32_t t = first; t <= last; ++t) module.enter(machine_, uint16_t(t));
}

void PartHarness::run_window(runtime::EffectModule& module, uint16_t first, uint16_t end) {
    const std::array<runtime::TimelineEntry, 2> table{{{end, 0, 4}, runtime::kTimelineEnd}};
    const std::array<runtime::EffectModule*, 2> modules{nullptr, &module};
    const std::array<uint16_t, 2> blocks{records_.shared_block_a(), records_.shared_block_b()};
    clock_.run_at_rate(first);
    // With no program running, the driver's DOS exit returns here.
    runtime::timeline_driver(machine_, {0, table, modules, runtime::EndAction::none}, records_,
                             blocks);
}

void PartHarness::keep_frames(size_t count) {
    keep_ = count;
    while (frames_.size() > keep_) frames_.pop_front();
    if (keep_ == 0 && !watcher_) {
        machine_.set_frame_sink(nullptr);
        return;
    }
    machine_.set_frame_sink([this](const pc::Frame& frame) {
        ++frames_emitted_;
        if (watcher_) watcher_(frame);
        if (keep_ == 0) return;
        if (frames_.size() == keep_) frames_.pop_front();
        frames_.push_back(frame);
    });
}

std::string PartHarness::save_png(const pc::Frame& frame, const std::string& name) const {
    std::string path = (std::filesystem::path(testing::TempDir()) / (name + ".png")).string();
    pc::write_png(frame, path);
    return path;
}

uint8_t PartHarness::chained_pixel(int x, int y) const {
    uint16_t address = uint16_t(y * 320 + x);
    return vga_.plane_byte(address & 3, uint16_t(address & 0xFFFC));
}

std::vector<uint8_t> PartHarness::chained_screen() const {
    std::vector<uint8_t> pixels;
    pixels.reserve(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) pixels.push_back(chained_pixel(x, y));
    return pixels;
}

uint8_t PartHarness::planar_pixel(uint16_t page, int x, int y) const {
    return vga_.plane_byte(x & 3, uint16_t(page + y * 80 + (x >> 2)));
}

std::array<uint8_t, 768> PartHarness::dac_palette() const {
    std::array<uint8_t, 768> values{};
    for (int i = 0; i < 256; ++i) {
        pc::vga::DacColour c = vga_.dac_entry(uint8_t(i));
        values[i * 3] = c.r;
        values[i * 3 + 1] = c.g;
        values[i * 3 + 2] = c.b;
    }
    return values;
}

void PartHarness::record_ports() {
    port_writes_.clear();
    machine_.set_trace([this](const pc::TraceRecord& r) {
        if (r.kind == pc::TraceRecord::Out) port_writes_.push_back(r);
    });
}

std::vector<pc::TraceRecord> PartHarness::take_port_writes() {
    machine_.set_trace(nullptr);
    return std::move(port_writes_);
}

std::array<uint8_t, 3> rgb_at(const pc::Frame& frame, int x, int y) {
    size_t i = (size_t(y) * frame.width + x) * 3;
    return {frame.rgb[i], frame.rgb[i + 1], frame.rgb[i + 2]};
}

}  // namespace support
