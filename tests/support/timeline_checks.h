#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/timeline_entry.h"

namespace support {

// The windows run back to back from tick 0, window i ending at ends[i] and calling slot
// 4 (i + 1), and the end marker (slot 0) follows the last.
inline void expect_back_to_back_windows(std::span<const runtime::TimelineEntry> table,
                                        const std::vector<uint16_t>& ends) {
    ASSERT_EQ(table.size(), ends.size() + 1);
    uint16_t start = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        const runtime::TimelineEntry& e = table[i];
        EXPECT_EQ(e.start, start) << i;
        EXPECT_EQ(e.end, ends[i]) << i;
        EXPECT_EQ(e.slot, 4 * (i + 1)) << i;
        start = e.end;
    }
    EXPECT_EQ(table.back().slot, 0);
}

}  // namespace support
