#pragma once
#include <cstdint>
#include <vector>

#include "art/part4.h"
#include "support/part_harness.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"

namespace part4_test {

// Part four's shared blocks as the program loads them.
inline void load_part4_blocks(support::PartHarness& h) {
    h.add_shared_block(runtime::SharedBlock::a, art::part4::window_picture());
    h.add_shared_block(runtime::SharedBlock::b, art::part4::frame_picture());
}

// A packed picture unpacked, as a module's set-up does.
inline std::vector<uint8_t> unpacked(std::span<const uint8_t> stream, size_t size) {
    std::vector<uint8_t> out(0x10000);
    toolkit::rle_unpack(toolkit::RleStream::of(stream), toolkit::Segment::of_buffer(out), 0);
    out.resize(size);
    return out;
}

inline uint8_t window_pixel(int x, int y) {
    return art::part4::window_picture()[768 + size_t(y) * 320 + size_t(x)];
}
inline uint8_t frame_pixel(int x, int y) {
    return art::part4::frame_picture()[size_t(y) * 320 + size_t(x)];
}

}  // namespace part4_test
