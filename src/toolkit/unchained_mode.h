#pragma once
#include <cstdint>

namespace pc {
class Machine;
}

namespace toolkit {

// Enters the unchained 256-colour mode: BIOS mode 13h, chain-4 and odd/even addressing off,
// all four planes enabled and all 256 KB of video memory cleared, then byte addressing for
// the CRT controller. Leaves the map mask at 0Fh and the display start at 0.
void set_unchained_mode(pc::Machine& machine);

// Sets a BIOS video mode through int 10h.
void set_video_mode(pc::Machine& machine, uint8_t mode);

// Read-modify-write of one indexed register: (value & ~clear) | set.
void update_sequencer(pc::Machine& machine, uint8_t index, uint8_t clear, uint8_t set);
void update_graphics(pc::Machine& machine, uint8_t index, uint8_t clear, uint8_t set);
void update_crtc(pc::Machine& machine, uint8_t index, uint8_t clear, uint8_t set);

}  // namespace toolkit
