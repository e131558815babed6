#pragma once
#include <cstdint>
#include <vector>

#include "art/part4.h"
#include "support/part_harness.h"
#include "support/unpacked_art.h"

namespace part4_test {

// Part four's shared blocks as the program loads them.
inline void load_part4_blocks(support::PartHarness& h) {
    h.add_shared_block(runtime::SharedBlock::a, art::part4::window_picture());
    h.add_shared_block(runtime::SharedBlock::b, art::part4::frame_picture());
}

inline uint8_t window_pixel(int x, int y) {
    return art::part4::window_picture()[768 + size_t(y) * 320 + size_t(x)];
}
inline uint8_t frame_pixel(int x, int y) {
    return art::part4::frame_picture()[size_t(y) * 320 + size_t(x)];
}

}  // namespace part4_test
