#pragma once
#include <cstdint>

namespace runtime {

// One window of a part's timeline, ticks relative to the part's start tick: [start, end).
// The slot is the byte offset of the window's module in the module entry table (4, 8, ...);
// slot 0 marks the end of the timeline.
struct TimelineEntry {
    uint16_t end;
    uint16_t start;
    uint16_t slot;
};
static_assert(sizeof(TimelineEntry) == 6);

inline constexpr TimelineEntry kTimelineEnd{0, 0, 0};

// The local tick 1000, sent once more to the last module by a "final frame" end action: the
// module then draws its finished picture at once.
inline constexpr uint16_t kFinalFrameTick = 1000;

}  // namespace runtime
