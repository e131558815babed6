#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "art/part4.h"
#include "parts/part4/hex_tunnel_effect.h"
#include "support/part_harness.h"
#include "support/unpacked_art.h"

namespace part4_test {

// Part four's shared blocks as the program loads them.
inline void load_part4_blocks(support::PartHarness& h) {
    h.add_shared_block(runtime::SharedBlock::a, art::part4::window_picture());
    h.add_shared_block(runtime::SharedBlock::b, art::part4::frame_picture());
}

// On the screen the hexagon tunnel leaves for the later tunnels: the unchained pages and the
// band's copy at 8000h.
struct AfterHexTunnel : testing::Test {
    AfterHexTunnel() {
        load_part4_blocks(h);
        h.call(hex, 599);
    }
    // Row y of `page` repeats row `band_row` of the band's copy.
    bool row_is_band(uint16_t page, int y, int band_row) const {
        for (int x = 0; x < 320; ++x)
            if (h.planar_pixel(page, x, y) != h.planar_pixel(0x8000, x, band_row)) return false;
        return true;
    }
    bool row_is(uint16_t page, int y, uint8_t colour) const {
        for (int x = 0; x < 320; ++x)
            if (h.planar_pixel(page, x, y) != colour) return false;
        return true;
    }

    support::PartHarness h;
    parts::part4::HexTunnelEffect hex{h.shared_blocks()};
};

inline uint8_t window_pixel(int x, int y) {
    return art::part4::window_picture()[768 + size_t(y) * 320 + size_t(x)];
}
inline uint8_t frame_pixel(int x, int y) {
    return art::part4::frame_picture()[size_t(y) * 320 + size_t(x)];
}

}  // namespace part4_test
