#include <gtest/gtest.h>

#include "support/case_name.h"
#include "vga_fixture.h"

namespace pc::vga {
namespace {

struct IndexedCase {
    uint16_t port;
    uint8_t index;
    uint8_t value;
    uint8_t read_back;
};

class IndexedRegisterTest : public VgaTest, public testing::WithParamInterface<IndexedCase> {};

// A 16-bit OUT sets index and data at once; both ports read back.
TEST_P(IndexedRegisterTest, WordOutWritesAndReadsBack) {
    const IndexedCase& c = GetParam();
    crtc(0x11, 0x0E);  // lift the CRTC write protection
    out_indexed(c.port, c.index, c.value);
    EXPECT_EQ(m.in8(c.port), c.index);
    EXPECT_EQ(m.in8(uint16_t(c.port + 1)), c.read_back);
    EXPECT_EQ(m.in16(c.port), uint16_t(c.index | c.read_back << 8));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndexedRegisterTest,
    testing::Values(IndexedCase{0x3C4, 0x02, 0x05, 0x05}, IndexedCase{0x3C4, 0x04, 0x06, 0x06},
                    IndexedCase{0x3CE, 0x03, 0x18, 0x18}, IndexedCase{0x3CE, 0x08, 0x3C, 0x3C},
                    IndexedCase{0x3D4, 0x00, 0x5E, 0x5E}, IndexedCase{0x3D4, 0x0C, 0x40, 0x40},
                    IndexedCase{0x3D4, 0x13, 0x14, 0x14}, IndexedCase{0x3D4, 0x18, 0x7F, 0x7F}),
    support::CaseName{});

TEST_F(VgaTest, MiscOutputWrittenAt3C2ReadAt3CC) {
    m.out8(0x3C2, 0x67);
    EXPECT_EQ(m.in8(0x3CC), 0x67);
    // With bit 0 clear the CRTC and input status answer at 3Bxh only.
    m.out8(0x3C2, 0x62);
    EXPECT_EQ(m.in8(0x3D5), 0xFF);
    m.out8(0x3B4, 0x13);
    EXPECT_EQ(m.in8(0x3B5), 0x28);
    m.out8(0x3C2, 0x63);
    EXPECT_EQ(in_indexed(0x3D4, 0x13), 0x28);
}

TEST_F(VgaTest, CrtcProtectBitGuardsTheTimingRegisters) {
    set_mode(0x13);  // leaves CR11 = 8Eh
    crtc(0x00, 0x11);
    crtc(0x07, 0x00);
    crtc(0x09, 0x40);
    EXPECT_EQ(in_indexed(0x3D4, 0x00), 0x5F);
    EXPECT_EQ(in_indexed(0x3D4, 0x07), 0x0F);  // only the line compare bit 8 changed
    EXPECT_EQ(in_indexed(0x3D4, 0x09), 0x40);
    crtc(0x11, 0x0E);
    crtc(0x00, 0x11);
    EXPECT_EQ(in_indexed(0x3D4, 0x00), 0x11);
}

TEST_F(VgaTest, AttributeFlipFlopAndPaletteAccess) {
    m.in8(0x3DA);
    m.out8(0x3C0, 0x05);  // index 5 with the palette released
    m.out8(0x3C0, 0x2A);
    EXPECT_EQ(m.in8(0x3C0), 0x05);
    EXPECT_EQ(m.in8(0x3C1), 0x2A);
    m.out8(0x3C0, 0x33);  // index 13h, palette back to the display
    m.in8(0x3DA);         // flip-flop back to index
    m.out8(0x3C0, 0x25);
    m.out8(0x3C0, 0x11);  // palette registers are locked while the display owns them
    EXPECT_EQ(m.in8(0x3C0), 0x25);
    EXPECT_EQ(m.in8(0x3C1), 0x2A);
    m.out8(0x3C0, 0x31);  // overscan can be written any time
    m.out8(0x3C0, 0x09);
    EXPECT_EQ(vga.attribute().overscan(), 0x09);
}

TEST_F(VgaTest, DacTriplesAutoIncrementAndReadBack) {
    m.out8(0x3C8, 0xFE);
    for (uint8_t v : {1, 2, 3, 4, 5, 6, 7, 8, 0xFF}) m.out8(0x3C9, v);
    EXPECT_EQ(vga.dac_entry(0xFE), (DacColour{1, 2, 3}));
    EXPECT_EQ(vga.dac_entry(0xFF), (DacColour{4, 5, 6}));
    EXPECT_EQ(vga.dac_entry(0x00), (DacColour{7, 8, 0x3F}));  // wrapped, 6 bits kept
    EXPECT_EQ(m.in8(0x3C8), 0x01);
    EXPECT_EQ(m.in8(0x3C7), 0x00);

    m.out8(0x3C7, 0xFF);
    EXPECT_EQ(m.in8(0x3C7), 0x03);
    uint8_t read[6];
    for (uint8_t& v : read) v = m.in8(0x3C9);
    EXPECT_EQ((std::array<uint8_t, 6>{read[0], read[1], read[2], read[3], read[4], read[5]}),
              (std::array<uint8_t, 6>{4, 5, 6, 7, 8, 0x3F}));
}

TEST_F(VgaTest, DacEntryChangesOnlyWhenBlueArrives) {
    set_dac(9, 1, 2, 3);
    m.out8(0x3C8, 9);
    m.out8(0x3C9, 40);
    m.out8(0x3C9, 41);
    EXPECT_EQ(vga.dac_entry(9), (DacColour{1, 2, 3}));
    m.out8(0x3C9, 42);
    EXPECT_EQ(vga.dac_entry(9), (DacColour{40, 41, 42}));
}

TEST_F(VgaTest, PelMaskReadsBack) {
    m.out8(0x3C6, 0x0F);
    EXPECT_EQ(m.in8(0x3C6), 0x0F);
}

}  // namespace
}  // namespace pc::vga
