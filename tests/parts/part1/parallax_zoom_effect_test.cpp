#include "parts/part1/parallax_zoom_effect.h"

#include <gtest/gtest.h>

#include "support/part_harness.h"

namespace parts::part1 {
namespace {

using Window = ParallaxZoomEffect::LayerWindow;

void expect_window(const Window& w, int u_lo, int u_hi, int v_lo, int v_hi) {
    EXPECT_EQ(w.u_lo, u_lo);
    EXPECT_EQ(w.u_hi, u_hi);
    EXPECT_EQ(w.v_lo, v_lo);
    EXPECT_EQ(w.v_hi, v_hi);
}

TEST(ParallaxCamera, LayerBoundsAtTheStart) {
    ParallaxZoomEffect::Camera c = ParallaxZoomEffect::camera(0);
    EXPECT_EQ(c.x, 2000);
    EXPECT_EQ(c.y, 600);
    EXPECT_EQ(c.s, 80);
    expect_window(ParallaxZoomEffect::project_layer_bounds(c, 1000), 80, 240, -32, 128);
    expect_window(ParallaxZoomEffect::project_layer_bounds(c, 300), 266, 800, -106, 426);
}

TEST(ParallaxCamera, TheLastZoomGoesOnPastTheWindow) {
    EXPECT_EQ(ParallaxZoomEffect::camera(800).s, 80);
    EXPECT_EQ(ParallaxZoomEffect::camera(899).s, 5);
    EXPECT_EQ(ParallaxZoomEffect::camera(906).s, 0);
    EXPECT_LT(ParallaxZoomEffect::camera(2000).s, 0);
}

class ParallaxZoomTest : public testing::Test {
  protected:
    ParallaxZoomTest() { work_ = h.add_shared_block(runtime::SharedBlock::a); }

    // Plane 3 bytes [from, to) of a page all equal `value`.
    ::testing::AssertionResult curtain(uint16_t page, uint16_t from, uint16_t to, uint8_t value) {
        for (uint32_t i = from; i < to; ++i)
            if (h.plane_byte(3, uint16_t(page + i)) != value)
                return ::testing::AssertionFailure()
                       << "plane 3 byte " << i << " of page " << page << " is "
                       << int(h.plane_byte(3, uint16_t(page + i)));
        return ::testing::AssertionSuccess();
    }

    void expect_dac(uint8_t colour, uint8_t r, uint8_t g, uint8_t b) {
        pc::vga::DacColour c = h.dac(colour);
        EXPECT_EQ(c.r, r) << int(colour);
        EXPECT_EQ(c.g, g) << int(colour);
        EXPECT_EQ(c.b, b) << int(colour);
    }

    support::PartHarness h;
    ParallaxZoomEffect zoom{h.shared_blocks()};
    uint16_t work_ = 0;
};

TEST_F(ParallaxZoomTest, SetUpEntersTheFourLinePlanarMode) {
    h.call(zoom, 0);
    EXPECT_EQ(h.machine().memory().read8(0x40, 0x49), 0x0D);
    EXPECT_EQ(h.vga().crtc().scan_lines_per_row(), 2);
    EXPECT_TRUE(h.vga().crtc().double_scan());
    EXPECT_EQ(h.vga().graphics().write_mode(), 3);
    for (uint8_t k = 0; k < 16; ++k) EXPECT_EQ(h.vga().attribute().reg(k), k);
    EXPECT_EQ(h.vga().attribute().overscan(), 0);
}

// Before t = 64 only the eight layer colours fade in; the greys stay black.
TEST_F(ParallaxZoomTest, FadeInOfTheLayerColours) {
    h.call(zoom, 0);
    expect_dac(1, 0, 0, 0);
    h.call(zoom, 32);
    expect_dac(1, 0, 0, 25);
    expect_dac(6, 25, 25, 0);
    expect_dac(9, 0, 0, 0);
    h.call(zoom, 64);
    expect_dac(7, 50, 50, 50);
    expect_dac(9, 8, 8, 8);
    expect_dac(15, 56, 56, 56);
    EXPECT_EQ(zoom.phase(), 1);
}

// The first flip shows page 0000h and draws into 4000h; then they alternate.
TEST_F(ParallaxZoomTest, CurtainComesDownOneRowPerTick) {
    h.call(zoom, 0);   // draws into 4000h
    h.call(zoom, 64);  // 0000h; full palette
    h.call(zoom, 250);
    EXPECT_TRUE(curtain(0x4000, 0, 2000, 0xFF));
    EXPECT_TRUE(curtain(0x4000, 2000, 8000, 0));
    EXPECT_TRUE(curtain(0x0000, 0, 8000, 0));
}

TEST_F(ParallaxZoomTest, ALateFirstCallStepsThroughThePhases) {
    h.call(zoom, 450);
    EXPECT_EQ(zoom.phase(), 1);
    expect_dac(1, 0, 0, 50);
    EXPECT_TRUE(curtain(0x0000, 0, 8000, 0));
    h.call(zoom, 451);
    EXPECT_EQ(zoom.phase(), 2);
    EXPECT_TRUE(curtain(0x0000, 0, 8000, 0xFF));
    EXPECT_TRUE(curtain(0x4000, 0, 8000, 0xFF));
    expect_dac(4, 0, 50, 0);
    h.call(zoom, 452);
    EXPECT_EQ(zoom.phase(), 3);
    expect_dac(4, 10, 40, 20);
    expect_dac(1, 2, 10, 5);
    expect_dac(12, 32, 32, 32);
    h.call(zoom, 453);
    EXPECT_EQ(zoom.phase(), 3);
    // Draw pages so far: 4000h, 0000h, 4000h, 0000h; this one 4000h.
    h.call(zoom, 600);
    EXPECT_TRUE(curtain(0x4000, 0, 4000, 0xFF));
    EXPECT_TRUE(curtain(0x4000, 4000, 8000, 0));
    EXPECT_TRUE(curtain(0x0000, 0, 8000, 0xFF));
    h.call(zoom, 700);
    EXPECT_EQ(zoom.phase(), 4);
    EXPECT_TRUE(curtain(0x0000, 0, 8000, 0));
    EXPECT_TRUE(curtain(0x4000, 0, 8000, 0));
}

// With a texture of alternate columns, the far layer's window at t = 0 (u from 80 in steps
// of 161/320) gives texels 0, 0, 1, 1, ... with the first texel in bit 7.
TEST_F(ParallaxZoomTest, EachLayerIsOneBitPlane) {
    h.call(zoom, 0);
    for (uint32_t i = 0; i < 0x10000; ++i)
        h.machine().memory().write8(work_, uint16_t(i), (i & 1) ? 255 : 0);
    h.call(zoom, 0);  // draws into 0000h
    EXPECT_EQ(h.plane_byte(2, 0x0000), 0x33);
    EXPECT_EQ(h.plane_byte(3, 0x0000), 0);
    for (uint16_t i = 4000; i < 8000; ++i)
        for (int plane = 0; plane < 3; ++plane)
            ASSERT_EQ(h.plane_byte(plane, i), 0) << "rows 100 to 199 stay undrawn";
}

TEST_F(ParallaxZoomTest, FarPastTheWindowEveryReadStaysInTheTexture) {
    for (uint16_t t : {899, 906, 2000, 65535}) h.call(zoom, t);
    EXPECT_EQ(zoom.phase(), 4);
}

}  // namespace
}  // namespace parts::part1
