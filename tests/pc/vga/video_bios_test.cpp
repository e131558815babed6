#include "pc/vga/video_bios.h"

#include <gtest/gtest.h>

#include "pc/bios.h"
#include "support/case_name.h"
#include "vga_fixture.h"

namespace pc::vga {
namespace {

struct ModeRegisters {
    uint8_t mode;
    std::array<uint8_t, 5> sequencer;
    std::array<uint8_t, 25> crtc;
    std::array<uint8_t, 9> graphics;
    std::array<uint8_t, 21> attribute;
};

class ModeSetTest : public VgaTest, public testing::WithParamInterface<ModeRegisters> {};

TEST_P(ModeSetTest, ProgramsTheStandardRegisters) {
    const ModeRegisters& want = GetParam();
    set_mode(uint8_t(want.mode == 0x13 ? 0x0D : 0x13));  // come from the other mode
    set_mode(want.mode);
    EXPECT_EQ(m.in8(0x3CC), 0x63);
    for (uint8_t i = 0; i < want.sequencer.size(); ++i)
        EXPECT_EQ(in_indexed(0x3C4, i), want.sequencer[i]) << "SR" << int(i);
    for (uint8_t i = 0; i < want.crtc.size(); ++i)
        EXPECT_EQ(in_indexed(0x3D4, i), want.crtc[i]) << "CR" << int(i);
    for (uint8_t i = 0; i < want.graphics.size(); ++i)
        EXPECT_EQ(in_indexed(0x3CE, i), want.graphics[i]) << "GR" << int(i);
    for (uint8_t i = 0; i < want.attribute.size(); ++i) {
        m.in8(0x3DA);
        m.out8(0x3C0, uint8_t(0x20 | i));
        EXPECT_EQ(m.in8(0x3C1), want.attribute[i]) << "AR" << int(i);
    }
    EXPECT_TRUE(vga.attribute().video_enabled());
    EXPECT_EQ(m.in8(0x3C6), 0xFF);
    EXPECT_EQ(m.memory().read8(kBiosDataSegment, kBdaVideoMode), want.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeSetTest,
    testing::Values(
        ModeRegisters{0x13,
                      {0x03, 0x01, 0x0F, 0x00, 0x0E},
                      {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
                      {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
                      {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
                       0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00, 0x00}},
        ModeRegisters{0x0D,
                      {0x03, 0x09, 0x0F, 0x00, 0x06},
                      {0x2D, 0x27, 0x28, 0x90, 0x2B, 0x80, 0xBF, 0x1F, 0x00, 0xC0, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x14, 0x00, 0x96, 0xB9, 0xE3, 0xFF},
                      {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF},
                      {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12,
                       0x13, 0x14, 0x15, 0x16, 0x17, 0x01, 0x00, 0x0F, 0x00, 0x00}}),
    support::CaseName{});

// Fills every byte of every plane with a value, whatever the mode.
void fill_planes(Machine& m, uint8_t v) {
    m.out16(0x3C4, 0x0604);  // planar
    m.out16(0x3C4, 0x0F02);
    for (uint32_t off = 0; off < 0x10000; ++off) m.write8(0xA000, uint16_t(off), v);
}

TEST_F(VgaTest, Mode13ClearsItsCpuSpaceOnly) {
    set_mode(0x13);
    fill_planes(m, 0x55);
    set_mode(0x13);
    for (uint16_t off : {0x0000, 0x0004, 0xFFFC})
        for (int p = 0; p < 4; ++p) EXPECT_EQ(vga.plane_byte(p, off), 0x00);
    // Chain-4 never reaches offsets that are not multiples of four.
    for (uint16_t off : {0x0001, 0x0002, 0xFFFF}) EXPECT_EQ(vga.plane_byte(3, off), 0x55);
}

TEST_F(VgaTest, Mode0DClearsAllPlanesAndBit7KeepsMemory) {
    set_mode(0x0D);
    fill_planes(m, 0x55);
    set_mode(0x8D);
    EXPECT_EQ(vga.plane_byte(2, 0x1234), 0x55);
    EXPECT_EQ(m.memory().read8(kBiosDataSegment, 0x87) & 0x80, 0x80);
    set_mode(0x0D);
    for (uint16_t off : {0x0000, 0x0001, 0x7FFF, 0xFFFF})
        for (int p = 0; p < 4; ++p) EXPECT_EQ(vga.plane_byte(p, off), 0x00);
}

TEST_F(VgaTest, ModeSetLeavesAPlainPipeline) {
    graphics(0x05, 0x03);
    graphics(0x08, 0x0F);
    sequencer(0x02, 0x01);
    crtc(0x0C, 0x40);
    set_mode(0x13);
    EXPECT_EQ(vga.graphics().write_mode(), 0);
    EXPECT_EQ(vga.graphics().bit_mask(), 0xFF);
    EXPECT_EQ(vga.sequencer().map_mask(), 0x0F);
    EXPECT_EQ(vga.crtc().start_address(), 0);
}

struct PaletteCase {
    uint8_t mode;
    uint8_t index;
    DacColour colour;
};

class DefaultPaletteTest : public VgaTest, public testing::WithParamInterface<PaletteCase> {};

TEST_P(DefaultPaletteTest, LoadsTheBiosColours) {
    set_dac(GetParam().index, 1, 2, 3);
    set_mode(GetParam().mode);
    EXPECT_EQ(vga.dac_entry(GetParam().index), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, DefaultPaletteTest,
    testing::Values(
        PaletteCase{0x13, 0x00, {0x00, 0x00, 0x00}}, PaletteCase{0x13, 0x06, {0x2A, 0x15, 0x00}},
        PaletteCase{0x13, 0x0E, {0x3F, 0x3F, 0x15}}, PaletteCase{0x13, 0x16, {0x14, 0x14, 0x14}},
        PaletteCase{0x13, 0x28, {0x3F, 0x00, 0x00}}, PaletteCase{0x13, 0x37, {0x00, 0x10, 0x3F}},
        PaletteCase{0x13, 0x50, {0x2D, 0x2D, 0x3F}}, PaletteCase{0x13, 0x7F, {0x00, 0x07, 0x1C}},
        PaletteCase{0x13, 0xF7, {0x0B, 0x0C, 0x10}}, PaletteCase{0x13, 0xF8, {0x00, 0x00, 0x00}},
        PaletteCase{0x0D, 0x06, {0x2A, 0x15, 0x00}}, PaletteCase{0x0D, 0x14, {0x3F, 0x15, 0x15}},
        PaletteCase{0x0D, 0x3F, {0x3F, 0x3F, 0x3F}}, PaletteCase{0x0D, 0x40, {0x00, 0x00, 0x00}}),
    support::CaseName{});

TEST_F(VgaTest, DacBlockLoadFromMemory) {
    const uint8_t table[] = {10, 11, 12, 20, 21, 22, 30, 31, 32};
    for (uint16_t i = 0; i < sizeof table; ++i)
        m.memory().write8(0x2000, uint16_t(0x10 + i), table[i]);
    Regs r;
    r.ax = 0x1012;
    r.bx = 0x00FF;
    r.cx = 3;
    r.es = 0x2000;
    r.dx = 0x0010;
    m.interrupt(0x10, r);
    EXPECT_EQ(vga.dac_entry(0xFF), (DacColour{10, 11, 12}));
    EXPECT_EQ(vga.dac_entry(0x00), (DacColour{20, 21, 22}));
    EXPECT_EQ(vga.dac_entry(0x01), (DacColour{30, 31, 32}));

    r.ax = 0x1010;
    r.bx = 0x0042;
    r.dx = 0x0500;
    r.cx = 0x0607;
    m.interrupt(0x10, r);
    EXPECT_EQ(vga.dac_entry(0x42), (DacColour{5, 6, 7}));
}

TEST_F(VgaTest, AttributePaletteCalls) {
    set_mode(0x0D);
    for (uint16_t i = 0; i < 17; ++i) m.memory().write8(0x3000, i, uint8_t(0x20 + i));
    Regs r;
    r.ax = 0x1002;
    r.es = 0x3000;
    r.dx = 0x0000;
    m.interrupt(0x10, r);
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(vga.attribute().reg(i), 0x20 + i);
    EXPECT_EQ(vga.attribute().overscan(), 0x30);
    EXPECT_TRUE(vga.attribute().video_enabled());

    r.ax = 0x1000;
    r.bx = 0x3F05;
    m.interrupt(0x10, r);
    EXPECT_EQ(vga.attribute().reg(5), 0x3F);
    EXPECT_TRUE(vga.attribute().video_enabled());
}

}  // namespace
}  // namespace pc::vga
