#include <gtest/gtest.h>

#include <stdexcept>

#include "card_fixture.h"
#include "support/case_name.h"

namespace pc::gf1 {
namespace {

using testing_support::CardTest;

TEST_F(CardTest, DramUploadAndReadBackThroughIoAddress) {
    // Across a 64 KB step of the high address byte, and at the top of the 1 MiB.
    const uint32_t addresses[] = {0x00000, 0x0FFFF, 0x10000, 0x12345, 0xFFFFF};
    for (uint32_t i = 0; i < std::size(addresses); ++i) poke(addresses[i], uint8_t(0xA0 + i));
    for (uint32_t i = 0; i < std::size(addresses); ++i)
        EXPECT_EQ(peek(addresses[i]), 0xA0 + i) << std::hex << addresses[i];

    // No auto-increment: the data port keeps answering the same byte.
    EXPECT_EQ(machine.in8(port(0x107)), 0xA4);
    EXPECT_EQ(machine.in8(port(0x107)), 0xA4);
    // Address bits above 19 do not exist on the card.
    EXPECT_EQ(peek(0x112345), 0xA3);
}

struct AddressCase {
    uint8_t high_reg;
    uint32_t address;
    uint16_t fraction;
    uint16_t high_read;
    uint16_t low_read;
};

class AddressSplit : public CardTest, public ::testing::WithParamInterface<AddressCase> {};

// High holds address bits 19..7, Low bits 6..0 above the fraction; start and end keep only
// the top four fraction bits, current keeps all nine.
TEST_P(AddressSplit, ReadsBackAsTheCardHoldsIt) {
    const AddressCase& c = GetParam();
    select_voice(5);
    write_address(c.high_reg, c.address, c.fraction);
    EXPECT_EQ(read16(uint8_t(c.high_reg + 0x80)), c.high_read);
    EXPECT_EQ(read16(uint8_t(c.high_reg + 0x81)), c.low_read);
}

INSTANTIATE_TEST_SUITE_P(Registers, AddressSplit,
                         ::testing::Values(AddressCase{0x0A, 0x12345, 0x000, 0x0246, 0x8A00},
                                           AddressCase{0x0A, 0xFFFFF, 0x1FF, 0x1FFF, 0xFFFF},
                                           AddressCase{0x02, 0x12345, 0x1FF, 0x0246, 0x8BE0},
                                           AddressCase{0x04, 0x00080, 0x010, 0x0001, 0x0000}),
                         support::CaseName{});

TEST_F(CardTest, VoiceRegistersReadBackAtPlus80h) {
    select_voice(31);
    write16(0x01, 0x0116);
    write8(0x06, 0x3F);
    // The player writes whole volume words at data low; an 8-bit register takes the high byte.
    write16(0x07, 0x4E20);
    write16(0x08, 0xDF80);
    write16(0x09, 0xDF8F);
    write8(0x0C, 9);
    EXPECT_EQ(read16(0x81), 0x0116);
    EXPECT_EQ(read8(0x86), 0x3F);
    EXPECT_EQ(read8(0x87), 0x4E);
    EXPECT_EQ(read8(0x88), 0xDF);
    EXPECT_EQ(read16(0x89), 0xDF80);  // the low four bits are not kept
    EXPECT_EQ(read8(0x8C), 9);
    select_voice(30);
    EXPECT_EQ(read8(0x8C), 7);  // untouched voices sit at the centre
    EXPECT_EQ(machine.in8(port(0x102)), 30);
}

TEST_F(CardTest, ResetRegisterReadsBack) {
    write8(0x4C, 0x00);
    write8(0x4C, 0x07);  // leaving reset ignores DAC and IRQ enable
    EXPECT_EQ(read8(0x4C), 0x01);
    write8(0x4C, 0x07);
    EXPECT_EQ(read8(0x4C), 0x07);
    write8(0x4C, 0x06);  // run bit clear: back in reset, the other bits cleared
    EXPECT_EQ(read8(0x4C), 0x00);
}

TEST_F(CardTest, ResetStopsVoicesAndClearsCardRegisters) {
    start_card(20);
    play_constant(2, 0x100, 0x40, 0xDF80, 3);
    write8(0x41, 0x01);
    write8(0x4C, 0x00);
    select_voice(2);
    EXPECT_EQ(read8(0x80), 0x01);
    EXPECT_EQ(read8(0x8D), 0x01);
    EXPECT_EQ(read16(0x89), 0x0000);
    EXPECT_EQ(read8(0x8C), 7);
    EXPECT_EQ(read8(0x41), 0x00);
    EXPECT_EQ(read8(0x8E), 0xE0 | 13);  // back to 14 voices
}

TEST_F(CardTest, OneShotWithIrqEnabledFlagsItsSource) {
    start_card(20);
    fill(0, 8, 0);
    select_voice(3);
    write_address(0x02, 0);
    write_address(0x04, 4);
    write_address(0x0A, 0);
    write16(0x01, 0x0400);
    write8(0x00, 0x20);  // one-shot forward, IRQ at the end
    run_updates(10);
    EXPECT_EQ(machine.in8(port(0x006)) & 0x60, 0x20);
    EXPECT_EQ(read8(0x8F), 0x63);
    EXPECT_EQ(read8(0x8F) & 0xE0, 0xE0);  // nothing left pending
    EXPECT_EQ(machine.in8(port(0x006)) & 0x60, 0x00);
    select_voice(3);
    EXPECT_EQ(read8(0x80), 0x21);  // stopped, pending bit gone
}

TEST_F(CardTest, MovesWithItsBasePort) {
    card.set_base_port(0x240);
    base = 0x240;
    poke(0x777, 0x5A);
    EXPECT_EQ(peek(0x777), 0x5A);
    EXPECT_EQ(machine.in8(0x327), 0xFF);  // the old ports are free again
    EXPECT_THROW(card.set_base_port(0x228), std::invalid_argument);
    EXPECT_THROW(card.set_base_port(0x300), std::invalid_argument);
}

}  // namespace
}  // namespace pc::gf1
