#pragma once
#include <cstdint>
#include <span>

#include "toolkit/segment.h"

namespace toolkit {

// An RleStream inside the segment that holds it: runs from offset `start` up to `end`.
// A control byte below 80h repeats the next byte (control + 2) times; 80h or more copies the
// next (256 - control) bytes. There is no header and no terminator.
struct RleStream {
    std::span<const uint8_t> segment;  // bytes past its end read as 0
    uint16_t start = 0;
    uint16_t end = 0;

    // A stream that is exactly `bytes`.
    static RleStream of(std::span<const uint8_t> bytes) {
        return {bytes, 0, uint16_t(bytes.size())};
    }
};

// Unpacks run after run until the source offset has reached or passed the end (tested only
// between runs, so the run in progress is always completed and an empty stream still runs
// once). The destination offset wraps within its segment. Returns the destination offset
// after the last byte written.
uint16_t rle_unpack(const RleStream& stream, Segment destination, uint16_t offset);

}  // namespace toolkit
