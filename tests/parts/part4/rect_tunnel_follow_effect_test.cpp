#include "parts/part4/rect_tunnel_follow_effect.h"

#include <gtest/gtest.h>

#include "part4_fixture.h"
#include "toolkit/planar_span.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace {

using parts::part4::RectTunnelFollowEffect;

TEST(RectTunnelFollowStretch, StepOfTheBandForRRows) {
    struct {
        uint16_t rows, whole;
        uint8_t fraction;
    } cases[] = {{102, 0, 250}, {200, 0, 128}, {100, 1, 0}, {198, 0, 129}, {528, 0, 48}};
    for (const auto& c : cases) {
        auto s = RectTunnelFollowEffect::stretch_step(c.rows);
        EXPECT_EQ(s.whole, c.whole) << c.rows;
        EXPECT_EQ(s.fraction, c.fraction) << c.rows;
    }
}

struct RectTunnelFollow : part4_test::AfterHexTunnel {
    std::array<uint8_t, 80> row_bytes(int plane, uint16_t page, int y) const {
        std::array<uint8_t, 80> bytes;
        for (int i = 0; i < 80; ++i)
            bytes[size_t(i)] = h.plane_byte(plane, uint16_t(page + y * 80 + i));
        return bytes;
    }

    RectTunnelFollowEffect follow;
};

// Screen row first + i shows band row (i f) >> 8 while q is 0.
TEST_F(RectTunnelFollow, FirstIntroFrameStretchesTheBandFromRow98) {
    h.call(follow, 0);
    EXPECT_TRUE(row_is(0x4000, 97, 0));
    for (int i = 0; i < 102; ++i) ASSERT_TRUE(row_is_band(0x4000, 98 + i, (i * 250) >> 8)) << i;
    for (uint16_t off = 16000; off < 16384; ++off)
        ASSERT_EQ(h.plane_byte(2, uint16_t(0x4000 + off)), 0);
}

// After an overtaken tunnel the last map mask written is a bar's; the intro still clears
// rows 0..99 of both pages in every plane.
TEST_F(RectTunnelFollow, IntroClearsTheUpperHalvesWhateverMaskWasLeft) {
    toolkit::set_map_mask(h.machine(), 0x0F);
    toolkit::Segment::of(h.machine(), toolkit::kVideoSegment).fill(0x0000, 0x8000, 0x5A);
    toolkit::set_map_mask(h.machine(), 0x04);
    h.call(follow, 0);
    for (int y = 0; y < 100; ++y) ASSERT_TRUE(row_is(0x0000, y, 0)) << y;
    for (int y = 0; y < 98; ++y) ASSERT_TRUE(row_is(0x4000, y, 0)) << y;
}

TEST_F(RectTunnelFollow, IntroShrinksTheBandIntoTheUpperHalf) {
    h.call_ticks(follow, 0, 49);  // n = 50: 200 rows at step 128/256
    for (int y = 0; y < 200; ++y) ASSERT_TRUE(row_is_band(0x0000, y, y / 2)) << y;
    h.call_ticks(follow, 50, 99);  // t = 99: 100 rows at step 1
    for (int y = 0; y < 100; ++y) ASSERT_TRUE(row_is_band(0x0000, y, y)) << y;
    for (int y = 100; y < 200; ++y) ASSERT_TRUE(row_is(0x0000, y, 0)) << y;
}

TEST_F(RectTunnelFollow, TunnelRunsInTheLowerHalfUnderTheBand) {
    h.call(follow, 100 + 4 * 60);
    EXPECT_EQ(follow.stage(), 1);
    for (uint16_t page : {0x0000, 0x4000})
        for (int y = 0; y < 100; ++y) ASSERT_TRUE(row_is_band(page, y, y)) << page << " " << y;
    for (int y = 100; y < 199; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t p = h.planar_pixel(0x4000, x, y);
            ASSERT_TRUE(p >= 32 && p <= 48) << x << ", " << y << ": " << int(p);
        }
}

// The first outro call and the one after v = 0 only flip pages; the fade goes with the page
// the call before drew.
TEST_F(RectTunnelFollow, OutroDrawsFromItsThirdCallAndFadesWithTheShownPage) {
    h.call(follow, 100);
    h.call(follow, 736);
    EXPECT_EQ(follow.stage(), 2);
    for (uint16_t page : {0x0000, 0x4000})
        for (int y = 100; y < 200; ++y) ASSERT_TRUE(row_is(page, y, 0)) << page << " " << y;
    auto before = h.dac(200);
    uint16_t shown = h.vga().crtc().start_address();
    h.call(follow, 737);
    EXPECT_NE(h.vga().crtc().start_address(), shown) << "pages still flip";
    EXPECT_EQ(h.dac(200), before);
    h.call(follow, 738);
    auto band = art::part4::band_palette();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(h.dac(uint8_t(200 + i)).r, uint8_t(band[size_t(i) * 3] * 254 / 256)) << i;
    uint8_t f = RectTunnelFollowEffect::stretch_step(108).fraction;
    uint16_t page = follow.draw_page();
    for (int i = 0; i < 108; ++i) ASSERT_TRUE(row_is_band(page, i, (i * f) >> 8)) << i;
}

TEST_F(RectTunnelFollow, WithoutTheTunnelTheOutroKeepsTheLowerHalves) {
    auto kept = row_bytes(1, 0x4000, 150);
    h.call(follow, 736);
    EXPECT_EQ(follow.stage(), 0);
    h.call(follow, 737);
    h.call(follow, 738);  // draws 108 rows into 4000h
    EXPECT_EQ(row_bytes(1, 0x4000, 150), kept);
    EXPECT_TRUE(row_is_band(0x4000, 0, 0));
}

// Past the window the last outro frame is drawn again: no fade byte wraps, no step fails.
TEST_F(RectTunnelFollow, OvertakenTicksRepeatTheLastOutroFrame) {
    h.call(follow, 60000);
    h.call(follow, 60001);
    auto band = art::part4::band_palette();
    EXPECT_EQ(h.dac(215).g, uint8_t(band[46] * 42 / 256));
}

}  // namespace
