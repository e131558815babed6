#pragma once
#include <cstdint>

#include "hosts/gus/gf1_ports.h"

namespace pc {
class Machine;
}

namespace hosts::gus {

// The card's register interface as the player drives it: select a voice and a register, then
// move the data through the data ports. Every access is a port access on the machine.
class Gf1Io {
  public:
    Gf1Io(pc::Machine& machine, uint16_t base_port) : machine_(machine), base_(base_port) {}

    void select_voice(uint8_t voice);
    void write8(uint8_t reg, uint8_t value);
    void write16(uint8_t reg, uint16_t value);
    // An 8-bit volume register takes the high byte of a volume word: the whole word goes to the
    // data low port and its high byte lands in data high.
    void write_volume_high_byte(uint8_t reg, uint16_t volume_word);
    uint8_t read8(uint8_t reg);
    uint16_t read16(uint8_t reg);

    // Writes that the GF1 needs time to take up are followed by the settle delay.
    void set_voice_control(uint8_t value);
    void set_reset(uint8_t value);
    // A 20-bit DRAM address into a High/Low register pair.
    void set_address(uint8_t high_reg, uint32_t address);
    void set_current_address(uint32_t address);
    // Low 16 bits of the selected voice's current address.
    uint16_t current_address_low16();

    void poke_dram(uint32_t address, uint8_t value);
    void set_mix_control(uint8_t value);
    uint8_t read_irq_status();
    // Six reads of the mix control port.
    void delay();

  private:
    pc::Machine& machine_;
    uint16_t base_;
};

// High and low register words of a DRAM address (bits 19..7 and 6..0, fraction 0).
constexpr uint16_t address_high(uint32_t address) {
    return uint16_t(address >> 7);
}
constexpr uint16_t address_low(uint32_t address) {
    return uint16_t((address & 0x7F) << 9);
}

}  // namespace hosts::gus
