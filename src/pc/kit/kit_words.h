#pragma once
#include <array>
#include <cstdint>

namespace pc::kit {

inline constexpr int kChannels = 4;
inline constexpr uint16_t kFullVolume = 64;
inline constexpr uint16_t kDeviceParallelDac = 1;

// The words of the kit that its caller reads and writes.
struct KitWords {
    uint16_t kit_output_device = 0;
    uint16_t kit_timer_divisor = 0;
    uint16_t master_volume = kFullVolume;             // scales every channel's volume, 0..64
    std::array<uint16_t, kChannels> channel_level{};  // one level pulse per module channel
};

}  // namespace pc::kit
