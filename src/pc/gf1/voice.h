#pragma once
#include <cstdint>
#include <limits>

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

    static constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

    bool running() const { return control_running(control); }

    // The sample at `position`, linearly interpolated towards the next one in DRAM, in the
    // 16-bit range.
    template <bool kSixteenBit>
    static int32_t sample_at(const Dram& dram, uint32_t position) {
        uint32_t address = position >> kFractionBits;
        int32_t here;
        int32_t next;
        if constexpr (kSixteenBit) {
            here = dram.sample16(address);
            next = dram.sample16(address + 1);
        } else {
            here = dram.sample8(address);
            next = dram.sample8(address + 1);
        }
        int32_t fraction = int32_t(position & kFractionMask);
        return here + (((next - here) * fraction) >> kFractionBits);
    }
    // The sample at the current address. A stopped voice still presents its sample.
    int32_t sample(const Dram& dram) const {
        return (control & control_bits::kSixteenBit) ? sample_at<true>(dram, current)
                                                     : sample_at<false>(dram, current);
    }

    // One voice update after its sample has been taken: the address steps, then the ramp.
    void update() {
        update_address();
        volume.update();
    }
    // `updates` voice updates without taking samples: the state they leave is the same.
    void advance(int64_t updates) {
        advance_address(updates);
        volume.advance(updates);
    }

    // The address unit's part of an update.
    void update_address();
    void advance_address(int64_t updates);
    // How many updates from now on only add address_step() to the address: no bound is
    // reached and the address does not wrap at the top of DRAM. kForever while it stands.
    int64_t plain_address_updates() const;
    // What such an update adds to the address, modulo 2^32.
    uint32_t address_step() const {
        if (!running()) return 0;
        uint32_t step = frequency >> 1;
        return (control & control_bits::kDecreasing) ? 0u - step : step;
    }
};

}  // namespace pc::gf1
