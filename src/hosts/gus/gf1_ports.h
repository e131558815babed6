#pragma once
#include <cstdint>

namespace hosts::gus {

// Port offsets from the card's base port.
inline constexpr uint16_t kMixControlPort = 0x000;
inline constexpr uint16_t kIrqStatusPort = 0x006;
inline constexpr uint16_t kVoiceSelectPort = 0x102;
inline constexpr uint16_t kRegisterSelectPort = 0x103;
inline constexpr uint16_t kDataLowPort = 0x104;
inline constexpr uint16_t kDataHighPort = 0x105;
inline constexpr uint16_t kDramDataPort = 0x107;

// Mix Control values.
inline constexpr uint8_t kLineOutOn = 0x01;  // line input off, line output on
inline constexpr uint8_t kLineOutOff = 0x03;

// GF1 registers by number.
enum Gf1Register : uint8_t {
    kVoiceControl = 0x00,
    kFrequencyControl = 0x01,
    kStartAddressHigh = 0x02,
    kStartAddressLow = 0x03,
    kEndAddressHigh = 0x04,
    kEndAddressLow = 0x05,
    kVolumeRampRate = 0x06,
    kVolumeRampStart = 0x07,
    kVolumeRampEnd = 0x08,
    kCurrentVolume = 0x09,
    kCurrentAddressHigh = 0x0A,
    kCurrentAddressLow = 0x0B,
    kPanPosition = 0x0C,
    kVolumeControl = 0x0D,
    kActiveVoices = 0x0E,
    kDramDmaControl = 0x41,
    kDramAddressLow = 0x43,
    kDramAddressHigh = 0x44,
    kTimerControl = 0x45,
    kSamplingControl = 0x49,
    kReset = 0x4C,
    kIrqSource = 0x8F,
};

// A voice register is read at its number + 80h.
inline constexpr uint8_t kReadVoiceRegister = 0x80;

// Voice Control and Volume Control values.
inline constexpr uint8_t kVoiceStopped = 0x03;
inline constexpr uint8_t kRampStopped = 0x03;
inline constexpr uint8_t kRampUp = 0x00;
inline constexpr uint8_t kRampDown = 0x40;
inline constexpr uint8_t kVoiceOneShot = 0x00;
inline constexpr uint8_t kVoiceLoop = 0x08;

inline constexpr uint8_t kRampRate = 0x3F;
inline constexpr uint8_t kTwentyActiveVoices = 0xC0 + 19;
inline constexpr int kActiveVoiceCount = 20;
inline constexpr int kVoiceCount = 32;

// Reset register values.
inline constexpr uint8_t kResetHold = 0x00;
inline constexpr uint8_t kResetRun = 0x01;
inline constexpr uint8_t kResetRunWithDacAndIrqs = 0x07;

}  // namespace hosts::gus
