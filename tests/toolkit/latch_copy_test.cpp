#include "toolkit/latch_copy.h"

#include <gtest/gtest.h>

#include "support/part_harness.h"
#include "toolkit/planar_span.h"
#include "toolkit/unchained_mode.h"

namespace {

TEST(LatchCopy, MovesFourPlanesPerByteAndPutsTheModeBack) {
    support::PartHarness h;
    pc::Machine& m = h.machine();
    toolkit::set_unchained_mode(m);
    for (int p = 0; p < 4; ++p) {
        toolkit::set_map_mask(m, uint8_t(1 << p));
        for (uint16_t i = 0; i < 80; ++i)
            m.write8(0xA000, uint16_t(0x8000 + i), uint8_t(p * 50 + i));
    }
    toolkit::set_map_mask(m, 0x0F);
    uint8_t before = h.vga().graphics().reg(5);
    uint8_t saved = toolkit::select_write_mode_1(m);
    EXPECT_EQ(saved, before);
    EXPECT_EQ(h.vga().graphics().write_mode(), 1);
    toolkit::latch_copy(m, 0x8000, 0x4000 + 80 * 7, 80);
    toolkit::restore_graphics_mode(m, saved);
    EXPECT_EQ(h.vga().graphics().reg(5), before);
    for (int p = 0; p < 4; ++p)
        for (uint16_t i : {0, 1, 79})
            EXPECT_EQ(h.plane_byte(p, uint16_t(0x4000 + 80 * 7 + i)), uint8_t(p * 50 + i))
                << p << " " << i;
    EXPECT_EQ(h.plane_byte(0, 0x4000 + 80 * 8), 0) << "80 bytes only";
}

}  // namespace
