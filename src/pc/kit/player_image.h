#pragma once
#include <cstdint>
#include <vector>

#include "pc/kit/loaded_module.h"

namespace pc {
class Memory;
}

namespace pc::kit {

// The module as the kit read it, written out as a 31-instrument "M.K." file for the player
// library. Two kinds of cells are changed on the way: tempo commands (F00 and Fxx from 20h),
// because the kit times its ticks itself, and the random waveform of vibrato and tremolo
// (E43, E47 and their no-retrigger forms), which ProTracker plays as a square wave.
std::vector<uint8_t> build_player_image(const LoadedModule& module, const Memory& memory);

}  // namespace pc::kit
