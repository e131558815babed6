#include "hosts/gus/gf1_io.h"

#include "pc/machine.h"

namespace hosts::gus {

void Gf1Io::select_voice(uint8_t voice) {
    machine_.out8(uint16_t(base_ + kVoiceSelectPort), voice);
}

void Gf1Io::write8(uint8_t reg, uint8_t value) {
    machine_.out8(uint16_t(base_ + kRegisterSelectPort), reg);
    machine_.out8(uint16_t(base_ + kDataHighPort), value);
}

void Gf1Io::write16(uint8_t reg, uint16_t value) {
    machine_.out8(uint16_t(base_ + kRegisterSelectPort), reg);
    machine_.out16(uint16_t(base_ + kDataLowPort), value);
}

void Gf1Io::write_volume_high_byte(uint8_t reg, uint16_t volume_word) {
    write16(reg, volume_word);
}

uint8_t Gf1Io::read8(uint8_t reg) {
    machine_.out8(uint16_t(base_ + kRegisterSelectPort), reg);
    return machine_.in8(uint16_t(base_ + kDataHighPort));
}

uint16_t Gf1Io::read16(uint8_t reg) {
    machine_.out8(uint16_t(base_ + kRegisterSelectPort), reg);
    return machine_.in16(uint16_t(base_ + kDataLowPort));
}

void Gf1Io::set_voice_control(uint8_t value) {
    write8(kVoiceControl, value);
    delay();
}

void Gf1Io::set_reset(uint8_t value) {
    write8(kReset, value);
    delay();
}

void Gf1Io::set_address(uint8_t high_reg, uint32_t address) {
    write16(high_reg, address_high(address));
    write16(uint8_t(high_reg + 1), address_low(address));
}

void Gf1Io::set_current_address(uint32_t address) {
    set_address(kCurrentAddressHigh, address);
    delay();
}

uint16_t Gf1Io::current_address_low16() {
    uint16_t high = read16(kCurrentAddressHigh | kReadVoiceRegister);
    uint16_t low = read16(kCurrentAddressLow | kReadVoiceRegister);
    return uint16_t((high << 7) | ((low >> 9) & 0x7F));
}

void Gf1Io::poke_dram(uint32_t address, uint8_t value) {
    write16(kDramAddressLow, uint16_t(address));
    write8(kDramAddressHigh, uint8_t(address >> 16));
    machine_.out8(uint16_t(base_ + kDramDataPort), value);
}

void Gf1Io::set_mix_control(uint8_t value) {
    machine_.out8(uint16_t(base_ + kMixControlPort), value);
}

uint8_t Gf1Io::read_irq_status() {
    return machine_.in8(uint16_t(base_ + kIrqStatusPort));
}

void Gf1Io::delay() {
    for (int i = 0; i < 6; ++i) machine_.in8(uint16_t(base_ + kMixControlPort));
}

}  // namespace hosts::gus
