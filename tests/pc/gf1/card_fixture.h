#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/gf1/gf1.h"
#include "pc/machine.h"

namespace pc::gf1::testing_support {

// A machine with the card at its default base, driven through its ports the way a player
// programs it, and everything it sends to the audio sink.
class CardSession {
  public:
    CardSession() {
        machine.set_audio_sink([this](const AudioBlock& block) { blocks.push_back(block); });
    }

    uint16_t port(uint16_t offset) const { return uint16_t(base + offset); }

    void select_voice(uint8_t voice) { machine.out8(port(0x102), voice); }
    void write8(uint8_t reg, uint8_t value) {
        machine.out8(port(0x103), reg);
        commit_time = machine.now();
        machine.out8(port(0x105), value);
    }
    // As the player writes a word: one 16-bit access at data low.
    void write16(uint8_t reg, uint16_t value) {
        machine.out8(port(0x103), reg);
        commit_time = machine.now();
        machine.out16(port(0x104), value);
    }
    uint8_t read8(uint8_t reg) {
        machine.out8(port(0x103), reg);
        return machine.in8(port(0x105));
    }
    uint16_t read16(uint8_t reg) {
        machine.out8(port(0x103), reg);
        read_time = machine.now();
        return machine.in16(port(0x104));
    }

    // A 20-bit DRAM address with fraction into a High/Low register pair.
    void write_address(uint8_t high_reg, uint32_t address, uint16_t fraction = 0) {
        write16(high_reg, uint16_t(address >> 7));
        write16(uint8_t(high_reg + 1), uint16_t(((address & 0x7F) << 9) | fraction));
    }
    // The voice's current address in 20.9 fixed point, read as High then Low.
    uint32_t read_current_position() {
        uint32_t high = read16(0x8A) & 0x1FFF;
        return (high << 16) | read16(0x8B);
    }

    void poke(uint32_t address, uint8_t value) {
        write16(0x43, uint16_t(address));
        write8(0x44, uint8_t(address >> 16));
        machine.out8(port(0x107), value);
    }
    uint8_t peek(uint32_t address) {
        write16(0x43, uint16_t(address));
        write8(0x44, uint8_t(address >> 16));
        return machine.in8(port(0x107));
    }
    void fill(uint32_t address, uint32_t count, uint8_t value) {
        for (uint32_t i = 0; i < count; ++i) poke(address + i, value);
    }

    // Runs the chip with `voices` active from the instant it leaves reset, DAC and line out on.
    void start_card(int voices) {
        write8(0x4C, 0x00);
        write8(0x0E, uint8_t(0xC0 | (voices - 1)));
        write8(0x4C, 0x01);
        run_start = commit_time;
        write8(0x4C, 0x07);
        machine.out8(port(0x000), 0x01);
    }

    // A voice looping over 16 bytes of `value`, at volume word `volume` and pan `pan`.
    void play_constant(uint8_t voice, uint32_t address, uint8_t value, uint16_t volume,
                       uint8_t pan) {
        fill(address, 16 + 1, value);
        select_voice(voice);
        write8(0x00, 0x03);
        write_address(0x02, address);
        write_address(0x04, address + 16);
        write_address(0x0A, address);
        write16(0x01, 0x0400);
        write16(0x09, volume);
        write8(0x0C, pan);
        write8(0x0D, 0x03);
        write8(0x00, 0x08);
    }

    // Lets exactly `updates` voice updates pass after the last register write.
    void run_updates(int64_t updates) {
        const SampleClock& clock = card.sample_clock();
        int64_t first = clock.count_before(commit_time);
        machine.idle_until(clock.time_of(first + updates - 1) + 1);
    }

    // Everything the card has produced up to now, left and right interleaved.
    std::vector<int16_t> take_output() {
        machine.flush_outputs();
        std::vector<int16_t> samples;
        for (const AudioBlock& block : blocks)
            samples.insert(samples.end(), block.samples.begin(), block.samples.end());
        blocks.clear();
        return samples;
    }

    Machine machine;
    Gf1& card = machine.component<Gf1>();
    uint16_t base = Gf1::kDefaultBasePort;
    std::vector<AudioBlock> blocks;
    Ticks commit_time = 0;
    Ticks read_time = 0;
    Ticks run_start = 0;
};

class CardTest : public ::testing::Test, public CardSession {};

}  // namespace pc::gf1::testing_support
