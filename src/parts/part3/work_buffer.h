#pragma once
#include <cstdint>

namespace pc {
class Machine;
}

namespace parts::part3 {

inline constexpr uint16_t kWorkBufferBytes = 64000;  // 320 x 200, row y at y * 320

// The work buffer at the start of `segment`, row for row onto the mode 13h screen at A000h.
void show_work_buffer(pc::Machine& machine, uint16_t segment);

}  // namespace parts::part3
