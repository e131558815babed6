#include "parts/part4/rect_tunnel_effect.h"

#include <gtest/gtest.h>

#include "part4_fixture.h"
#include "parts/part4/rect_tunnel_rings.h"
#include "support/case_name.h"
#include "toolkit/unchained_mode.h"

namespace {

using namespace parts::part4;

TEST(RectTunnelTables, RingColourCycleAndFlags) {
    struct {
        int entry;
        uint8_t r, g, b;
    } cases[] = {{0, 56, 0, 0},   {7, 0, 0, 56},   {8, 0, 0, 60},   {9, 0, 4, 56},
                 {16, 0, 32, 28}, {17, 4, 36, 24}, {23, 28, 60, 0}, {24, 32, 56, 0},
                 {31, 60, 0, 0},  {32, 56, 0, 0},  {48, 0, 32, 28}};
    for (const auto& c : cases) {
        RingColour rc = ring_colour(c.entry);
        EXPECT_EQ((std::array{rc.r, rc.g, rc.b}), (std::array{c.r, c.g, c.b})) << c.entry;
    }
    for (uint16_t i = 0; i < 175; ++i) EXPECT_EQ(ring_flag(i), i >= 17 && i <= 154 ? 1 : 0) << i;
}

TEST(RectTunnelTables, ProjectionTruncatesThenHalvesWithTheFloor) {
    TunnelRings r;
    r.x[2] = -500, r.y[2] = -300, r.z[0] = 0;  // d = 1600
    r.x[3] = 1, r.y[3] = -3, r.z[1] = 0;       // -2400 / 1600 = -1, halved to -1
    r.x[4] = -1, r.y[4] = -1, r.z[2] = 1600;   // -800 / 3200 = 0
    project_rings(r, 50);
    EXPECT_EQ((std::array{r.x[2], r.y[2]}), (std::array<int16_t, 2>{-90, -25}));
    EXPECT_EQ((std::array{r.x[3], r.y[3]}), (std::array<int16_t, 2>{160, 49}));
    EXPECT_EQ((std::array{r.x[4], r.y[4]}), (std::array<int16_t, 2>{160, 50}));
}

struct RectFillCase {
    int16_t x0, x1, y0, y1;
    int16_t left, right, top, bottom;  // what is painted, or left > right for nothing
    std::vector<uint8_t> map_masks;
};

class RectFillClipped : public testing::TestWithParam<RectFillCase> {};

TEST_P(RectFillClipped, PaintsTheClippedRectangleAByteAtATime) {
    const RectFillCase& c = GetParam();
    support::PartHarness h;
    toolkit::set_unchained_mode(h.machine());
    RectFill fill(0x4000);
    fill.clip = {0, 319, 0, 99};
    h.record_ports();
    fill.fill_rect_clipped(h.machine(), c.x0, c.x1, c.y0, c.y1, 33);
    std::vector<uint8_t> masks;
    for (const pc::TraceRecord& w : h.take_port_writes())
        if (w.port_or_vector == 0x3C4 && (w.value & 0xFF) == 0x02)
            masks.push_back(uint8_t(w.value >> 8));
    EXPECT_EQ(masks, c.map_masks);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool in = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
            ASSERT_EQ(h.planar_pixel(0x4000, x, y), in ? 33 : 0) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, RectFillClipped,
    testing::Values(RectFillCase{5, 6, 10, 12, 5, 6, 10, 12, {0x06}},        // one column
                    RectFillCase{4, 7, 0, 0, 4, 7, 0, 0, {0x0F}},            // one whole byte
                    RectFillCase{3, 4, 20, 21, 3, 4, 20, 21, {0x08, 0x01}},  // two columns
                    RectFillCase{2, 13, 5, 5, 2, 13, 5, 5, {0x0F, 0x0C, 0x03}},
                    RectFillCase{-10, 400, -5, 3, 0, 319, 0, 3, {0x0F, 0x0F, 0x0F}},
                    RectFillCase{10, 9, 0, 5, 1, 0, 0, 0, {}},  // empty
                    RectFillCase{0, 319, 100, 120, 1, 0, 0, 0, {}}),
    support::CaseName{});  // below the clip

struct RectTunnel : part4_test::AfterHexTunnel {
    RectTunnelEffect rect;
};

TEST_F(RectTunnel, IntroSlidesTheBandDownARowATick) {
    h.call(rect, 0);
    EXPECT_EQ(h.vga().crtc().start_address(), 0x0000) << "the first frame shows 0000h";
    for (int y = 50; y < 150; ++y) ASSERT_TRUE(row_is_band(0x4000, y, y - 50)) << y;
    h.call_ticks(rect, 1, 49);
    for (int y = 0; y < 99; ++y) ASSERT_TRUE(row_is(0x0000, y, 0)) << y;
    for (int y = 99; y < 199; ++y) ASSERT_TRUE(row_is_band(0x0000, y, y - 99)) << y;
    EXPECT_TRUE(row_is(0x0000, 199, 0));
}

TEST_F(RectTunnel, FirstTunnelFramePlacesTheBandOnBothPagesUnderABlackTunnel) {
    h.call(rect, 50);
    for (uint16_t page : {0x0000, 0x4000})
        for (int y = 100; y < 200; ++y)
            ASSERT_TRUE(row_is_band(page, y, y - 100)) << page << " " << y;
    for (int y = 0; y < 99; ++y) ASSERT_TRUE(row_is(0x4000, y, 0)) << "all flags 0, row " << y;
}

TEST_F(RectTunnel, PaletteFollowsThePhaseOfThePreviousCall) {
    h.call(rect, 50 + 20);  // phase 5
    h.call(rect, 50 + 24);
    EXPECT_EQ(h.dac(32), (pc::vga::DacColour{15, 0, 39}));  // entry 5 at 255/256
    EXPECT_EQ(h.dac(48), (pc::vga::DacColour{4, 12, 1}));   // entry 21 at 63/256
}

TEST_F(RectTunnel, TunnelFillsTheUpperHalfInRingColours) {
    h.call(rect, 50 + 4 * 60);
    int coloured = 0;
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t p = h.planar_pixel(0x4000, x, y);
            ASSERT_TRUE(p == 0 || (p >= 32 && p <= 48)) << x << ", " << y << ": " << int(p);
            coloured += p != 0;
        }
    EXPECT_EQ(coloured, 99 * 320) << "the bars and the centre repaint all of rows 0..98";
}

// Past the window the rings stay on the tables' last entries, whose flags are all 0.
TEST_F(RectTunnel, OvertakenTickStaysInsideTheTables) {
    h.call(rect, 3000);
    for (int y = 0; y < 99; ++y) ASSERT_TRUE(row_is(0x4000, y, 0)) << y;
}

}  // namespace
