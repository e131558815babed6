#pragma once
#include <array>
#include <cstdint>

namespace pc {
class Machine;
}

namespace runtime {

inline constexpr uint8_t kMusicClockVector = 0x60;

// One reading of the host's music clock: the tick since playback began and the levels of
// module channels 1 to 4, all from one instant.
struct MusicClockReading {
    uint16_t tick = 0;
    std::array<uint8_t, 4> channel_level{};
};

// int 60h: AX the tick; BL, BH, CL, CH the four channel levels.
MusicClockReading read_music_clock(pc::Machine& machine);
// The same call for AX alone: the driver's polling loop takes nothing else, and picking the
// other bytes out of the registers costs that loop more than the rest of its pass.
uint16_t read_music_tick(pc::Machine& machine);

}  // namespace runtime
