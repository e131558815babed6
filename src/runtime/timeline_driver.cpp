#include "runtime/timeline_driver.h"

#include <stdexcept>

#include "pc/machine.h"
#include "runtime/music_clock.h"

namespace runtime {

namespace {

constexpr uint16_t kVideoSegment = 0xA000;
constexpr uint16_t kWorkBufferBytes = 64000;

void copy_work_buffer(pc::Machine& m, uint16_t block) {
    if (const uint8_t* ram = m.memory().ram(pc::Memory::linear(block, 0), kWorkBufferBytes)) {
        m.write_bytes(kVideoSegment, 0, {ram, kWorkBufferBytes});
        return;
    }
    for (uint16_t off = 0; off < kWorkBufferBytes; ++off)
        m.write8(kVideoSegment, off, m.memory().read8(block, off));
}

void exit_to_dos(pc::Machine& m) {
    pc::Regs r;
    r.ax = 0x4C00;
    m.interrupt(0x21, r);
}

}  // namespace

void check_timeline(const Timeline& t) {
    for (const TimelineEntry& e : t.timeline_table) {
        if (e.slot == 0) return;
        size_t index = e.slot / 4;
        if (e.slot % 4 != 0 || index >= t.module_entry_table.size() ||
            t.module_entry_table[index] == nullptr)
            throw std::invalid_argument("timeline slot names no module");
    }
    throw std::invalid_argument("timeline has no end marker");
}

void perform_end_action(pc::Machine& m, const Timeline& t, const SharedBlockRecords& records,
                        size_t last_window) {
    switch (t.end_action) {
        case EndAction::none:
            break;
        case EndAction::final_frame_call:
            if (last_window < t.timeline_table.size() && t.timeline_table[last_window].slot != 0)
                t.module_entry_table[t.timeline_table[last_window].slot / 4]->enter(
                    m, kFinalFrameTick);
            break;
        case EndAction::copy_work_buffer:
            copy_work_buffer(m, records.shared_block_a());
            break;
    }
}

void timeline_driver(pc::Machine& m, const Timeline& t, SharedBlockRecords& records,
                     std::span<const uint16_t> shared_block_segments) {
    check_timeline(t);
    for (size_t i = 0; i < shared_block_segments.size() && i < kMaxSharedBlocks; ++i)
        records.record(SharedBlock(i), shared_block_segments[i]);

    size_t timeline_cursor = 0;
    // The cursor leaves a window only after its module has had a call, so a part that starts
    // past its first window still runs that window's set-up.
    bool window_called = false;
    for (;;) {
        uint16_t tick = read_music_tick(m);
        int16_t d = int16_t(uint16_t(tick - t.start_tick));
        if (d < 0) continue;
        if (window_called && t.timeline_table[timeline_cursor].end <= uint16_t(d))
            ++timeline_cursor;
        const TimelineEntry& e = t.timeline_table[timeline_cursor];
        uint16_t local_tick = uint16_t(d - e.start);
        if (e.slot == 0) break;
        t.module_entry_table[e.slot / 4]->enter(m, local_tick);
        window_called = true;
    }
    perform_end_action(m, t, records, timeline_cursor - 1);
    exit_to_dos(m);
}

}  // namespace runtime
