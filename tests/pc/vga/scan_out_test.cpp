#include <gtest/gtest.h>

#include "pc/vga/scan_out.h"
#include "vga_fixture.h"

namespace pc::vga {
namespace {

using Rgb = std::array<uint8_t, 3>;

Rgb expanded(DacColour c) {
    return {expand_6_to_8(c.r), expand_6_to_8(c.g), expand_6_to_8(c.b)};
}

TEST_F(VgaTest, Mode13PixelAppearsAtItsPlace) {
    set_mode(0x13);
    set_dac(7, 63, 0, 21);
    poke(uint16_t(123 * 320 + 45), 7);
    Frame f = vga.scan_out();
    ASSERT_EQ(f.width, 320);
    ASSERT_EQ(f.height, 200);
    EXPECT_EQ(pixel(f, 45, 123), (Rgb{255, 0, 85}));
    EXPECT_EQ(pixel(f, 46, 123), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(f, 45, 124), (Rgb{0, 0, 0}));
}

TEST_F(VgaTest, Mode13EveryPixelMapsOneToOne) {
    set_mode(0x13);
    for (uint32_t a = 0; a < 64000; ++a) poke(uint16_t(a), uint8_t(a * 31 + a / 320));
    Frame f = vga.scan_out();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint32_t a = uint32_t(y * 320 + x);
            ASSERT_EQ(pixel(f, x, y), expanded(vga.dac_entry(uint8_t(a * 31 + a / 320))))
                << x << "," << y;
        }
}

class UnchainedTest : public VgaTest {
  protected:
    void put(int x, int y, uint8_t colour, uint16_t page = 0) {
        sequencer(0x02, uint8_t(1 << (x & 3)));
        poke(uint16_t(page + y * 80 + x / 4), colour);
    }
};

TEST_F(UnchainedTest, PixelLandsInPlaneXMod4) {
    set_unchained();
    put(7, 3, 0x21);
    EXPECT_EQ(vga.plane_byte(3, 3 * 80 + 1), 0x21);
    Frame f = vga.scan_out();
    ASSERT_EQ(f.height, 200);
    EXPECT_EQ(pixel(f, 7, 3), expanded(vga.dac_entry(0x21)));
    EXPECT_EQ(pixel(f, 6, 3), expanded(vga.dac_entry(0)));
}

TEST_F(UnchainedTest, FourHundredLinePageShowsEveryRow) {
    set_unchained(true);
    distinct_dac();
    for (int y = 0; y < 400; ++y) put(y % 320, y, uint8_t(1 + y % 255));
    Frame f = vga.scan_out();
    ASSERT_EQ(f.width, 320);
    ASSERT_EQ(f.height, 400);
    for (int y = 0; y < 400; ++y) {
        ASSERT_EQ(pixel(f, y % 320, y), expanded(vga.dac_entry(uint8_t(1 + y % 255)))) << y;
        ASSERT_EQ(pixel(f, (y + 1) % 320, y), expanded(vga.dac_entry(0))) << y;
    }
}

TEST_F(UnchainedTest, SecondPageThroughTheStartAddress) {
    set_unchained();
    put(0, 0, 0x30, 0x4000);
    crtc(0x0C, 0x40);
    crtc(0x0D, 0x00);
    EXPECT_EQ(pixel(vga.scan_out(), 0, 0), expanded(vga.dac_entry(0)));  // not latched yet
    wait_not_retrace();
    wait_retrace();
    EXPECT_EQ(vga.latched_start_address(), 0x4000);
    EXPECT_EQ(pixel(vga.scan_out(), 0, 0), expanded(vga.dac_entry(0x30)));
}

// Rows whose addresses run over a bit that the address mode folds or drops: the plane offsets
// jump there, as display_offset() has them.
struct WrapCase {
    const char* name;
    uint8_t underline;     // CR14: doubleword
    uint8_t mode_control;  // CR17: byte or word mode, MA13 or MA15 wrap
    uint16_t start;
};

class AddressWrapTest : public UnchainedTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(AddressWrapTest, RowsFollowTheDisplayOffsets) {
    const WrapCase& c = GetParam();
    set_unchained();
    distinct_dac();
    for (int p = 0; p < 4; ++p) {
        sequencer(0x02, uint8_t(1 << p));
        for (uint32_t a = 0; a < 0x10000; ++a) poke(uint16_t(a), uint8_t(a * 7 + a / 251 + p * 61));
    }
    crtc(0x14, c.underline);
    crtc(0x17, c.mode_control);
    crtc(0x0C, uint8_t(c.start >> 8));
    crtc(0x0D, uint8_t(c.start));
    wait_not_retrace();
    wait_retrace();
    Frame f = vga.scan_out();
    ASSERT_EQ(f.width, 320);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 320; ++x) {
            uint16_t ma = uint16_t(c.start + y * 2 * vga.crtc().offset() + x / 4);
            uint8_t value = vga.plane_byte(x & 3, display_offset(vga.crtc(), ma, 0));
            ASSERT_EQ(pixel(f, x, y), expanded(vga.dac_entry(vga.attribute().byte_index(value))))
                << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Modes, AddressWrapTest,
                         testing::Values(WrapCase{"byte_mode_past_64k", 0x00, 0xE3, 0xFFE0},
                                         WrapCase{"doubleword_over_ma14", 0x40, 0xA3, 0x3FE0},
                                         WrapCase{"doubleword_past_64k", 0x40, 0xA3, 0xFFE0},
                                         WrapCase{"word_mode_over_ma15", 0x00, 0xA3, 0x7FE0},
                                         WrapCase{"word_mode_over_ma13", 0x00, 0x83, 0x1FE0}),
                         [](const testing::TestParamInfo<WrapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(VgaTest, Mode13StartAddressMovesInFourPixelSteps) {
    set_mode(0x13);
    poke(320 + 8, 0x28);
    crtc(0x0C, 0x00);
    crtc(0x0D, 82);  // 80 units are one row, 2 more are 8 pixels
    wait_not_retrace();
    wait_retrace();
    EXPECT_EQ(pixel(vga.scan_out(), 0, 0), expanded(vga.dac_entry(0x28)));
}

// Mode 0Dh: four bit planes through the attribute palette.
struct PlanarCase {
    const char* name;
    uint8_t colour;         // written with write mode 2
    uint8_t plane_enable;   // AR12
    uint8_t mode_control;   // AR10
    uint8_t colour_select;  // AR14
    uint8_t dac_index;
};

class PlanarTest : public VgaTest, public testing::WithParamInterface<PlanarCase> {
  protected:
    void attribute(uint8_t index, uint8_t value) {
        Regs r;
        r.ax = 0x1000;
        r.bx = uint16_t(index | value << 8);
        m.interrupt(0x10, r);
    }
};

TEST_P(PlanarTest, ColourGoesThroughThePalette) {
    const PlanarCase& c = GetParam();
    set_mode(0x0D);
    distinct_dac();
    attribute(0x05, 0x3A);
    attribute(0x01, 0x09);
    attribute(0x12, c.plane_enable);
    attribute(0x10, c.mode_control);
    attribute(0x14, c.colour_select);
    graphics(0x05, 0x02);
    graphics(0x08, 0x20);  // pixel 2 of the byte
    peek(uint16_t(10 * 40 + 3));
    poke(uint16_t(10 * 40 + 3), c.colour);
    Frame f = vga.scan_out();
    ASSERT_EQ(f.width, 320);
    ASSERT_EQ(f.height, 200);
    EXPECT_EQ(pixel(f, 3 * 8 + 2, 10), expanded(vga.dac_entry(c.dac_index)));
    EXPECT_NE(pixel(f, 3 * 8 + 1, 10), pixel(f, 3 * 8 + 2, 10));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanarTest,
    testing::Values(PlanarCase{"palette", 0x05, 0x0F, 0x01, 0x00, 0x3A},
                    PlanarCase{"bright_colour", 0x0C, 0x0F, 0x01, 0x00, 0x14},
                    PlanarCase{"plane_enable", 0x05, 0x01, 0x01, 0x00, 0x09},
                    PlanarCase{"colour_select_high", 0x05, 0x0F, 0x01, 0x0C, 0xFA},
                    PlanarCase{"colour_select_54", 0x05, 0x0F, 0x81, 0x06, 0x6A}),
    [](const testing::TestParamInfo<PlanarCase>& info) { return std::string(info.param.name); });

TEST_F(VgaTest, Mode0DWithFourLinesPerRowShowsHundredRows) {
    set_mode(0x0D);
    distinct_dac();
    m.out8(0x3D4, 0x09);
    m.out8(0x3D5, uint8_t(m.in8(0x3D5) + 1));
    sequencer(0x02, 0x04);
    poke(uint16_t(99 * 40 + 39), 0x01);  // last pixel of the last row, plane 2
    Frame f = vga.scan_out();
    ASSERT_EQ(f.height, 100);
    EXPECT_EQ(pixel(f, 319, 99), expanded(vga.dac_entry(0x04)));
}

TEST_F(VgaTest, ByteModePixelsPassThePaletteNibbleByNibble) {
    set_mode(0x13);
    Regs r;
    r.ax = 0x1000;
    r.bx = 0x0A01;
    m.interrupt(0x10, r);
    distinct_dac();
    poke(0, 0x11);
    poke(1, 0x12);
    Frame f = vga.scan_out();
    EXPECT_EQ(pixel(f, 0, 0), expanded(vga.dac_entry(0xAA)));
    EXPECT_EQ(pixel(f, 1, 0), expanded(vga.dac_entry(0xA2)));
}

TEST_F(VgaTest, PelMaskAndReleasedPaletteShowOverscan) {
    set_mode(0x13);
    set_dac(0x0F, 1, 2, 3);
    set_dac(0x20, 4, 5, 6);
    poke(0, 0xFF);
    m.out8(0x3C6, 0x0F);
    EXPECT_EQ(pixel(vga.scan_out(), 0, 0), expanded({1, 2, 3}));
    m.out8(0x3C6, 0xFF);
    m.in8(0x3DA);
    m.out8(0x3C0, 0x11);  // overscan, palette released to the CPU
    m.out8(0x3C0, 0x20);
    Frame f = vga.scan_out();
    EXPECT_EQ(pixel(f, 0, 0), expanded({4, 5, 6}));
    EXPECT_EQ(pixel(f, 319, 199), expanded({4, 5, 6}));
}

TEST(DacExpansion, RepeatsTheTopBits) {
    const std::pair<uint8_t, uint8_t> cases[] = {{0, 0},    {1, 4},    {11, 44},  {15, 60},
                                                 {16, 65},  {32, 130}, {42, 170}, {48, 195},
                                                 {52, 211}, {62, 251}, {63, 255}};
    for (auto [v, want] : cases) EXPECT_EQ(expand_6_to_8(v), want) << int(v);
}

}  // namespace
}  // namespace pc::vga
