#pragma once
#include <cstdint>

#include "pc/gf1/control.h"
#include "pc/gf1/dram.h"
#include "pc/gf1/volume_ramp.h"

namespace pc::gf1 {

// Voice register numbers as written; reads use the number + kReadOffset.
namespace voice_register {
inline constexpr uint8_t kControl = 0x00;
inline constexpr uint8_t kFrequency = 0x01;
inline constexpr uint8_t kStartHigh = 0x02;
inline constexpr uint8_t kStartLow = 0x03;
inline constexpr uint8_t kEndHigh = 0x04;
inline constexpr uint8_t kEndLow = 0x05;
inline constexpr uint8_t kRampRate = 0x06;
inline constexpr uint8_t kRampStart = 0x07;
inline constexpr uint8_t kRampEnd = 0x08;
inline constexpr uint8_t kVolume = 0x09;
inline constexpr uint8_t kCurrentHigh = 0x0A;
inline constexpr uint8_t kCurrentLow = 0x0B;
inline constexpr uint8_t kPan = 0x0C;
inline constexpr uint8_t kVolumeControl = 0x0D;
inline constexpr uint8_t kCount = 0x0E;
inline constexpr uint8_t kReadOffset = 0x80;
}  // namespace voice_register

// One of the 32 voices: its address unit (control, frequency, start, end and current address)
// and its volume unit. Addresses are 20.9 fixed point: bits 28..9 the DRAM address, bits 8..0
// the fraction. A High register holds bits 28..16 in its bits 12..0, a Low register bits 15..0
// (start and end keep only the top four fraction bits).
struct Voice {
    static constexpr int kFractionBits = 9;
    static constexpr uint32_t kFractionMask = (1u << kFractionBits) - 1;
    static constexpr uint32_t kPositionMask = 0x1FFFFFFF;
    static constexpr uint16_t kBoundLowMask = 0xFFE0;
    static constexpr uint8_t kCentrePan = 7;

    uint8_t control = control_bits::kStopped;
    uint16_t frequency = 0;  // b15-10 integer, b9-1 fraction of the step per update
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t current = 0;
    uint8_t pan = kCentrePan;  // 0 left .. 15 right
    VolumeRamp volume;

    static bool is_word_register(uint8_t index);
    // `value` is the whole word for a 16-bit register, the byte for an 8-bit one.
    void write_register(uint8_t index, uint16_t value);
    uint16_t read_register(uint8_t index) const;

    // What the chip leaves in a voice while it is held in reset.
    void reset();

    bool running() const { return control_running(control); }
    // The sample at the current address, linearly interpolated towards the next one in DRAM,
    // in the 16-bit range. A stopped voice still presents its sample.
    int32_t sample(const Dram& dram) const;
    // One voice update after its sample has been taken: the address steps, then the ramp.
    void update() {
        update_address();
        volume.update();
    }

  private:
    void update_address();
};

}  // namespace pc::gf1
