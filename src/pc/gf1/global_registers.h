#pragma once
#include <cstdint>

namespace pc::gf1 {

// Register numbers of the card-wide registers, written and read at their own number (the
// active-voice count reads back at 8Eh, like a voice register).
namespace global_register {
inline constexpr uint8_t kActiveVoices = 0x0E;
inline constexpr uint8_t kActiveVoicesRead = 0x8E;
inline constexpr uint8_t kDmaControl = 0x41;
inline constexpr uint8_t kDramAddressLow = 0x43;
inline constexpr uint8_t kDramAddressHigh = 0x44;
inline constexpr uint8_t kTimerControl = 0x45;
inline constexpr uint8_t kSamplingControl = 0x49;
inline constexpr uint8_t kReset = 0x4C;
inline constexpr uint8_t kIrqSource = 0x8F;
}  // namespace global_register

namespace reset_bits {
inline constexpr uint8_t kRun = 0x01;
inline constexpr uint8_t kDacEnable = 0x02;
inline constexpr uint8_t kMasterIrqEnable = 0x04;
}  // namespace reset_bits

namespace mix_control_bits {
inline constexpr uint8_t kLineInOff = 0x01;
inline constexpr uint8_t kLineOutOff = 0x02;
}  // namespace mix_control_bits

// The card-wide state: the board's mix control (base + 0) and the GF1's global registers.
struct GlobalRegisters {
    static constexpr int kMinActiveVoices = 14;
    static constexpr int kMaxActiveVoices = 32;
    // Outputs off until a driver turns the line output on.
    static constexpr uint8_t kPowerOnMixControl =
        mix_control_bits::kLineInOff | mix_control_bits::kLineOutOff;

    uint8_t mix_control = kPowerOnMixControl;
    uint8_t active_voices = kMinActiveVoices;
    uint8_t dma_control = 0;
    uint8_t timer_control = 0;
    uint8_t sampling_control = 0;
    uint8_t reset = 0;  // held in reset from power-on
    uint16_t dram_address_low = 0;
    uint8_t dram_address_high = 0;

    enum class ResetChange { kNone, kEntered, kLeft };

    static bool is_word_register(uint8_t index) {
        return index == global_register::kDramAddressLow;
    }

    // Written as C0h | (n - 1); the classic chip runs at least 14 voices.
    static uint8_t decode_active_voices(uint8_t value);

    uint32_t dram_address() const {
        return uint32_t(dram_address_high & 0x0F) << 16 | dram_address_low;
    }
    bool running() const { return (reset & reset_bits::kRun) != 0; }
    bool output_enabled() const {
        return (reset & reset_bits::kDacEnable) && !(mix_control & mix_control_bits::kLineOutOff);
    }

    // A write with the run bit clear holds the chip in reset and clears the other two bits;
    // leaving reset ignores them, so 00h then 07h reads back 01h.
    ResetChange write_reset(uint8_t value);
    // What reset clears of the card-wide registers.
    void clear_for_reset();

    // The registers without side effects on the rest of the card.
    void write(uint8_t index, uint16_t value);
    uint16_t read(uint8_t index) const;
};

}  // namespace pc::gf1
