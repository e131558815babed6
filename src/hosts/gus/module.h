#pragma once
#include <array>
#include <cstdint>

namespace hosts::gus {

inline constexpr int kMaxSamples = 31;
inline constexpr int kOrderEntries = 128;
inline constexpr int kRowsPerPattern = 64;
inline constexpr int kCellBytes = 4;
inline constexpr int kMaxChannels = 8;

// Where each instrument's sample lies in the card's DRAM and how it loops; indexed by
// instrument number - 1.
struct SampleInfo {
    std::array<uint32_t, kMaxSamples> dram_start{};  // low 24 bits used
    std::array<uint16_t, kMaxSamples> length{};      // bytes uploaded
    std::array<uint16_t, kMaxSamples> volume{};
    std::array<uint16_t, kMaxSamples> finetune{};
    std::array<uint16_t, kMaxSamples> loop_start{};   // bytes
    std::array<uint16_t, kMaxSamples> loop_length{};  // bytes, clipped to the sample
};

// The module as the loader leaves it for the player.
struct Module {
    uint16_t channel_count = 4;
    uint16_t master_volume = 64;  // lowered by the host's closing fade
    uint8_t song_length = 0;
    uint8_t restart_position = 0;
    std::array<uint8_t, kOrderEntries> order_table{};
    uint16_t pattern_count = 0;
    uint16_t pattern_segment = 0;  // pattern_block: patterns x channels x 256 bytes in DOS memory
    SampleInfo samples;

    uint32_t pattern_bytes() const {
        return uint32_t(channel_count) * kRowsPerPattern * kCellBytes;
    }
    uint32_t row_bytes() const { return uint32_t(channel_count) * kCellBytes; }
};

// One channel's 4 bytes of a pattern row.
struct Cell {
    std::array<uint8_t, kCellBytes> bytes{};

    uint8_t instrument() const { return uint8_t((bytes[0] & 0xF0) | (bytes[2] >> 4)); }
    uint16_t period() const { return uint16_t(((bytes[0] & 0x0F) << 8) | bytes[1]); }
    uint8_t effect() const { return uint8_t(bytes[2] & 0x0F); }
    uint8_t param() const { return bytes[3]; }
};

}  // namespace hosts::gus
