/*
 * Checks how bytes pass between the CPU and the four VGA planes, and how the display side turns a
 * memory address into a plane offset. The table tests set registers, make one access or one
 * address calculation and compare it with results worked out by hand. Latches are shared state
 * between accesses: a read loads them and a later write may mix them in, so the order of peek,
 * poke and register writes matters throughout.
 */
#include <gtest/gtest.h>

#include "pc/vga/scan_out.h"
#include "support/case_name.h"
#include "vga_fixture.h"

namespace pc::vga {
namespace {

using Planes = std::array<uint8_t, 4>;

// Looks at the planes through plane_byte on a const Vga rather than with peek, which would load
// the latches and depends on the read mode.
Planes planes_at(const Vga& vga, uint16_t off) {
    return {vga.plane_byte(0, off), vga.plane_byte(1, off), vga.plane_byte(2, off),
            vga.plane_byte(3, off)};
}

// One planar write through the graphics controller, from latches loaded at the same offset.
struct WriteCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    // The low two bits choose the write mode: 0 stores the rotated data or set/reset, 1 the
    // latches, 2 spreads data bits 0 to 3 over the planes, and 3 uses the data as a further mask
    // for set/reset. In mode 2, data 06h gives FFh in planes 1 and 2 and 00h in planes 0 and 3.
    uint8_t mode;       // GR05
    // Bits 0 to 2 rotate the data right: 1Fh by 4 becomes F1h. Bits 3 and 4 combine the result
    // with the latch: 08h is AND, 10h OR and 18h XOR, so CCh AND a latch of F0h stores C0h.
    uint8_t rotate;     // GR03: count and function
    // Bit n stands for a whole byte of FFh or 00h in plane n. Mode 0 uses it in the planes that
    // the enable register names; mode 3 uses it in all of them.
    uint8_t set_reset;  // GR00
    // With 05h here and set/reset 01h, plane 0 gets FFh and plane 2 gets 00h, while planes 1 and 3
    // take the data byte 3Ch. The mode 3 cases leave it at 0 and set/reset still applies.
    uint8_t enable;     // GR01
    // A 1 bit takes the new value and a 0 bit the latch: data 55h over latch AAh with mask 0Fh
    // gives 05h | A0h = A5h. Mode 3 first ANDs the mask with the rotated data: 0Fh rotated by 4 is
    // F0h, which then is the mask.
    uint8_t bit_mask;   // GR08
    // A plane whose bit is 0 keeps the byte in memory. With 05h the data goes to planes 0 and 2,
    // and planes 1 and 3 still hold 2 and 4.
    uint8_t map_mask;   // SR02
    // Indexed by plane. The same bytes lie in memory at the target offset, so they are also what a
    // plane shut out by the map mask must still hold.
    Planes latches;
    uint8_t data;
    // Covers all four planes, so a write that spills into a disabled plane fails the case.
    Planes expected;
};

class WriteModeTest : public VgaTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(WriteModeTest, StoresWhatThePipelineMakes) {
    const WriteCase& c = GetParam();
    set_mode(0x0D);
    // Done before the registers of the case are set, so that its write mode and masks have no part
    // in how the latch bytes get there.
    load_latches(0x0100, c.latches);
    graphics(0x05, c.mode);
    graphics(0x03, c.rotate);
    graphics(0x00, c.set_reset);
    graphics(0x01, c.enable);
    graphics(0x08, c.bit_mask);
    sequencer(0x02, c.map_mask);
    // No read may come between loading the latches and this write, since it would replace them.
    poke(0x0100, c.data);
    EXPECT_EQ(planes_at(vga, 0x0100), c.expected);
}

// Results with a latch mix follow from (new & mask) | (latch & ~mask). In mode3_or_fill the mask
// is FFh & 40h = 40h and set/reset is all ones, so latch 84h becomes 40h | 84h = C4h. The XOR case
// uses a full mask: 0Fh against latches FFh, 00h, AAh and 55h gives F0h, 0Fh, A5h and 5Ah. The
// mode 1 case sets a function, set/reset and an empty bit mask to show that none of them touches
// the latches.
INSTANTIATE_TEST_SUITE_P(Cases, WriteModeTest,
                         testing::Values(WriteCase{"mode0_plain",
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0xFF,
                                                   0x0F,
                                                   {1, 2, 3, 4},
                                                   0x5A,
                                                   {0x5A, 0x5A, 0x5A, 0x5A}},
                                         WriteCase{"mode0_set_reset_all",
                                                   0x00,
                                                   0x00,
                                                   0x03,
                                                   0x0F,
                                                   0xFF,
                                                   0x0F,
                                                   {1, 2, 3, 4},
                                                   0x77,
                                                   {0xFF, 0xFF, 0x00, 0x00}},
                                         WriteCase{"mode0_set_reset_some",
                                                   0x00,
                                                   0x00,
                                                   0x01,
                                                   0x05,
                                                   0xFF,
                                                   0x0F,
                                                   {1, 2, 3, 4},
                                                   0x3C,
                                                   {0xFF, 0x3C, 0x00, 0x3C}},
                                         WriteCase{"mode0_rotate",
                                                   0x00,
                                                   0x04,
                                                   0x00,
                                                   0x00,
                                                   0xFF,
                                                   0x0F,
                                                   {0, 0, 0, 0},
                                                   0x1F,
                                                   {0xF1, 0xF1, 0xF1, 0xF1}},
                                         WriteCase{"mode0_and",
                                                   0x00,
                                                   0x08,
                                                   0x00,
                                                   0x00,
                                                   0xFF,
                                                   0x0F,
                                                   {0xF0, 0x0F, 0xFF, 0x00},
                                                   0xCC,
                                                   {0xC0, 0x0C, 0xCC, 0x00}},
                                         WriteCase{"mode0_or",
                                                   0x00,
                                                   0x10,
                                                   0x00,
                                                   0x00,
                                                   0xFF,
                                                   0x0F,
                                                   {0xF0, 0x0F, 0xFF, 0x00},
                                                   0x11,
                                                   {0xF1, 0x1F, 0xFF, 0x11}},
                                         WriteCase{"mode0_xor",
                                                   0x00,
                                                   0x18,
                                                   0x00,
                                                   0x00,
                                                   0xFF,
                                                   0x0F,
                                                   {0xFF, 0x00, 0xAA, 0x55},
                                                   0x0F,
                                                   {0xF0, 0x0F, 0xA5, 0x5A}},
                                         WriteCase{"mode0_bit_mask",
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0x0F,
                                                   0x0F,
                                                   {0xAA, 0xAA, 0xAA, 0xAA},
                                                   0x55,
                                                   {0xA5, 0xA5, 0xA5, 0xA5}},
                                         WriteCase{"mode0_map_mask",
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0xFF,
                                                   0x05,
                                                   {1, 2, 3, 4},
                                                   0x77,
                                                   {0x77, 2, 0x77, 4}},
                                         WriteCase{"mode1_ignores_data_and_mask",
                                                   0x01,
                                                   0x18,
                                                   0x0F,
                                                   0x0F,
                                                   0x00,
                                                   0x0F,
                                                   {0x12, 0x34, 0x56, 0x78},
                                                   0xFF,
                                                   {0x12, 0x34, 0x56, 0x78}},
                                         WriteCase{"mode2_colour",
                                                   0x02,
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0xFF,
                                                   0x0F,
                                                   {1, 2, 3, 4},
                                                   0x06,
                                                   {0x00, 0xFF, 0xFF, 0x00}},
                                         WriteCase{"mode2_bit_mask",
                                                   0x02,
                                                   0x00,
                                                   0x00,
                                                   0x00,
                                                   0x81,
                                                   0x0F,
                                                   {0, 0, 0, 0},
                                                   0x06,
                                                   {0x00, 0x81, 0x81, 0x00}},
                                         WriteCase{"mode3_set_reset_through_mask",
                                                   0x03,
                                                   0x00,
                                                   0x0A,
                                                   0x00,
                                                   0xF0,
                                                   0x0F,
                                                   {0, 0, 0, 0},
                                                   0xFF,
                                                   {0x00, 0xF0, 0x00, 0xF0}},
                                         WriteCase{"mode3_rotated_data_masks",
                                                   0x03,
                                                   0x04,
                                                   0x0F,
                                                   0x00,
                                                   0xFF,
                                                   0x0F,
                                                   {0, 0, 0, 0},
                                                   0x0F,
                                                   {0xF0, 0xF0, 0xF0, 0xF0}},
                                         WriteCase{"mode3_or_fill",
                                                   0x03,
                                                   0x00,
                                                   0x0F,
                                                   0x00,
                                                   0x40,
                                                   0x0F,
                                                   {0x01, 0x02, 0x03, 0x84},
                                                   0xFF,
                                                   {0x41, 0x42, 0x43, 0xC4}},
                                         WriteCase{"mode3_into_enabled_planes",
                                                   0x03,
                                                   0x00,
                                                   0x0F,
                                                   0x00,
                                                   0xFF,
                                                   0x08,
                                                   {1, 2, 3, 4},
                                                   0x3C,
                                                   {1, 2, 3, 0x3C}}),
                         [](const testing::TestParamInfo<WriteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(VgaTest, LatchCopyMovesAllFourPlanes) {
    set_mode(0x0D);
    load_latches(0x2000, {0x12, 0x34, 0x56, 0x78});
    graphics(0x05, 0x01);
    // Loads the latches from the source offset, one byte from each plane at once.
    peek(0x2000);
    // The data byte is 00h, so a write that used it instead of the latches would leave zeros.
    poke(0x0040, 0x00);
    EXPECT_EQ(planes_at(vga, 0x0040), (Planes{0x12, 0x34, 0x56, 0x78}));
    // The copy must leave its source as it was.
    EXPECT_EQ(planes_at(vga, 0x2000), (Planes{0x12, 0x34, 0x56, 0x78}));
}

struct ReadCase {
    const char* name;
    // Bit 3 chooses the colour compare; with it clear, a read returns one plane.
    uint8_t mode;  // GR05
    // The plane returned without the compare: 2 picks 33h out of 11h, 22h, 33h, 44h.
    uint8_t read_map;
    // Bit n is the value wanted in plane n. A result bit is 1 where every compared plane matches:
    // 09h wants ones in planes 0 and 3 and zeros in 1 and 2, so F0h, 0Fh, 00h, FFh give F0h.
    uint8_t compare;
    // Despite the name, a 1 bit makes its plane take part. With 01h plane 0 decides alone, and
    // with 00h nothing can differ, so the read returns FFh.
    uint8_t dont_care;
    Planes planes;
    uint8_t expected;
};

class ReadModeTest : public VgaTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadModeTest, ReturnsPlaneOrComparison) {
    const ReadCase& c = GetParam();
    set_mode(0x0D);
    load_latches(0x0300, c.planes);
    peek(0x0000);  // other latches, so the read below must load its own
    graphics(0x05, c.mode);
    graphics(0x04, c.read_map);
    graphics(0x02, c.compare);
    graphics(0x07, c.dont_care);
    EXPECT_EQ(peek(0x0300), c.expected);
    // The read loads all four planes whichever value it returns, plane 0 in the lowest byte: 11h,
    // 22h, 33h, 44h become 44332211h.
    EXPECT_EQ(vga.latches(),
              uint32_t(c.planes[0] | c.planes[1] << 8 | c.planes[2] << 16 | c.planes[3] << 24));
}

// In compare_all_match the colour 05h wants ones in planes 0 and 2 and zeros in 1 and 3, which the
// planes hold in all eight pixels, so the result is FFh.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadModeTest,
    testing::Values(
        ReadCase{"map0", 0x00, 0, 0, 0, {0x11, 0x22, 0x33, 0x44}, 0x11},
        ReadCase{"map2", 0x00, 2, 0, 0, {0x11, 0x22, 0x33, 0x44}, 0x33},
        ReadCase{"compare_all_match", 0x08, 0, 0x05, 0x0F, {0xFF, 0x00, 0xFF, 0x00}, 0xFF},
        ReadCase{"compare_some_bits", 0x08, 0, 0x09, 0x0F, {0xF0, 0x0F, 0x00, 0xFF}, 0xF0},
        ReadCase{"compare_dont_care", 0x08, 0, 0x01, 0x01, {0x3C, 0xFF, 0x00, 0x5A}, 0x3C},
        ReadCase{"compare_nothing_cares", 0x08, 0, 0x0F, 0x00, {1, 2, 3, 4}, 0xFF}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(VgaTest, Chain4MasksTheLowAddressBits) {
    set_mode(0x13);
    // Address bits 0 and 1 pick the plane and are cleared in the offset: 5 goes to plane 1 at
    // offset 4.
    poke(0x0005, 0x7F);
    EXPECT_EQ(planes_at(vga, 0x0004), (Planes{0, 0x7F, 0, 0}));
    EXPECT_EQ(planes_at(vga, 0x0005), (Planes{0, 0, 0, 0}));
    poke(0x0006, 0x66);
    poke(0x0007, 0x77);
    poke(0x0004, 0x44);
    EXPECT_EQ(peek(0x0006), 0x66);
    // The four addresses 4 to 7 share offset 4, so one read latches all of them, with address 7 in
    // the top byte.
    EXPECT_EQ(vga.latches(), 0x77667F44u);
}

TEST_F(VgaTest, Chain4StillGoesThroughTheGraphicsController) {
    set_mode(0x13);
    // Addresses 0 to 3 put 10h, 11h, 12h and 13h into planes 0 to 3 at offset 0.
    for (uint16_t a = 0; a < 4; ++a) poke(a, uint8_t(0x10 + a));
    graphics(0x05, 0x41);  // write mode 1
    // The latches now hold 13121110h, so the write below finds 11h for plane 1 and its data byte
    // EEh must not appear.
    peek(0x0000);
    poke(0x0105, 0xEE);  // plane 1 only, at 0104h, from the latch
    EXPECT_EQ(planes_at(vga, 0x0104), (Planes{0, 0x11, 0, 0}));
    graphics(0x05, 0x40);
    graphics(0x08, 0x0F);  // bit mask: the high nibble comes from the latch
    // Plane 2 still holds 12h here. The write then makes (ABh & 0Fh) | (12h & F0h) = 0Bh | 10h =
    // 1Bh.
    peek(0x0002);
    poke(0x0002, 0xAB);
    EXPECT_EQ(vga.plane_byte(2, 0x0000), 0x1B);
}

TEST_F(VgaTest, OddEvenSteersByAddressBitZero) {
    set_mode(0x0D);
    // Bit 2 of this register turns odd/even addressing off, so it is left clear.
    sequencer(0x04, 0x02);  // odd/even on
    // An odd address writes planes 1 and 3, an even one planes 0 and 2; bit 0 is dropped from the
    // offset, so 11h and 10h both land at 10h.
    poke(0x0011, 0x99);
    EXPECT_EQ(planes_at(vga, 0x0010), (Planes{0, 0x99, 0, 0x99}));
    poke(0x0010, 0x55);
    EXPECT_EQ(planes_at(vga, 0x0010), (Planes{0x55, 0x99, 0x55, 0x99}));
    graphics(0x05, 0x10);  // host odd/even reads
    graphics(0x04, 0x02);
    EXPECT_EQ(peek(0x0011), 0x99);  // plane (2 & 2) | 1
    EXPECT_EQ(peek(0x0010), 0x55);  // plane 2
}

TEST_F(VgaTest, OutsideTheMemoryMapIsNotDecoded) {
    set_mode(0x13);
    m.write8(0xB000, 0x0000, 0x12);
    EXPECT_EQ(m.read8(0xB000, 0x0000), 0xFF);
    // If the window were ignored, B000:0000 would wrap to offset 0, so that is where a stray byte
    // would show.
    EXPECT_EQ(vga.plane_byte(0, 0), 0x00);
}

TEST_F(VgaTest, EveryAccessCostsVideoMemoryTime) {
    Ticks start = m.now();
    // The argument is evaluated first, so each round is a read and then a write: ten rounds make
    // 20 accesses, and both kinds cost the same.
    for (uint16_t i = 0; i < 10; ++i) poke(i, peek(i));
    EXPECT_EQ(m.now() - start, 20 * kVideoMemoryAccessCost);
}

// CRTC memory address to plane offset.
struct AddressCase {
    // Bit 6 selects doubleword addressing, which takes precedence over the byte or word choice in
    // CR17.
    uint8_t underline;     // CR14
    // Bit 6 selects byte addressing, else word. Bit 5 chooses whether address bit 15 or bit 13
    // fills bit 0 in word addressing. Bits 0 and 1, when clear, put row scan bits 0 and 1 in place
    // of address bits 13 and 14.
    uint8_t mode_control;  // CR17
    uint16_t ma;
    // Matters when bit 0 or bit 1 of CR17 is clear.
    int row_scan;
    uint16_t expected;
};

class DisplayAddressTest : public VgaTest, public testing::WithParamInterface<AddressCase> {};

TEST_P(DisplayAddressTest, MapsMemoryAddress) {
    const AddressCase& c = GetParam();
    crtc(0x14, c.underline);
    crtc(0x17, c.mode_control);
    // The offset follows from the CRTC registers and the two arguments, so no video memory is
    // filled for this test.
    EXPECT_EQ(display_offset(vga.crtc(), c.ma, c.row_scan), c.expected);
}

// Doubleword addressing turns the address left by two bits: 4001h becomes 0005h. Word addressing
// shifts by one: 8001h gives 0002h plus bit 15, so 0003h, and with CR17 at 83h, 2001h gives 4002h
// plus bit 13, so 4003h. In the last row, row scan 3 has bit 1 set, which sets bit 14 and turns
// 0010h into 4010h; its bit 0 is unused because bit 0 of CR17 is set.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayAddressTest,
                         testing::Values(AddressCase{0x40, 0xA3, 0x0013, 0, 0x004C},
                                         AddressCase{0x40, 0xA3, 0x4001, 0, 0x0005},
                                         AddressCase{0x40, 0xE3, 0xC000, 0, 0x0003},
                                         AddressCase{0x00, 0xA3, 0x8001, 0, 0x0003},
                                         AddressCase{0x00, 0x83, 0x2001, 0, 0x4003},
                                         AddressCase{0x00, 0xE3, 0x1234, 0, 0x1234},
                                         AddressCase{0x00, 0xE2, 0x0010, 1, 0x2010},
                                         AddressCase{0x00, 0xE1, 0x0010, 3, 0x4010}),
                         support::CaseName{});

}  // namespace
}  // namespace pc::vga
