#pragma once
#include <cstdint>
#include <span>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "runtime/timeline_entry.h"

namespace pc {
class Machine;
}

namespace runtime {

// What a part does when its timeline reaches the end marker.
enum class EndAction : uint8_t {
    none,
    final_frame_call,  // the last window's module once more, with kFinalFrameTick
    copy_work_buffer,  // the first 64000 bytes of shared_block_a to A000h:0000h, no retrace wait
};

// A part's constants and tables.
struct Timeline {
    uint16_t start_tick = 0;
    std::span<const TimelineEntry> timeline_table;      // the windows, then kTimelineEnd
    std::span<EffectModule* const> module_entry_table;  // indexed by slot / 4; [0] unused
    EndAction end_action = EndAction::none;
};

// Throws std::invalid_argument for a table the driver cannot walk: no end marker, a slot that
// is not a multiple of 4 or names no module.
void check_timeline(const Timeline& timeline);

// The entry of every part: records the shared blocks' segments, then pass after pass reads the
// music clock and calls the current window's module with the local tick, moving at most one
// window per pass, until the end marker; then the end action and DOS exit with code 0.
void timeline_driver(pc::Machine& machine, const Timeline& timeline, SharedBlockRecords& records,
                     std::span<const uint16_t> shared_block_segments);

// The end action on its own (the driver's last step before the exit).
void perform_end_action(pc::Machine& machine, const Timeline& timeline,
                        const SharedBlockRecords& records, size_t last_window);

}  // namespace runtime
