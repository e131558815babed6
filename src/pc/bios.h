#pragma once
#include <cstdint>

namespace pc {

class Machine;

// BIOS data area fields the programs read.
inline constexpr uint16_t kBiosDataSegment = 0x0040;
inline constexpr uint16_t kBdaPrinterPort1 = 0x0008;
inline constexpr uint16_t kBdaEquipment = 0x0010;
inline constexpr uint16_t kBdaMemorySizeKb = 0x0013;
inline constexpr uint16_t kBdaVideoMode = 0x0049;
inline constexpr uint16_t kBdaTickCount = 0x006C;
inline constexpr uint16_t kBdaMidnightFlag = 0x0070;
inline constexpr uint32_t kTicksPerDay = 0x1800B0;

inline constexpr uint16_t kLpt1Port = 0x378;
inline constexpr uint8_t kPowerOnPicMask = 0xB8;

// Power-on state: every vector returns at once, vector 8 counts the time of day, the
// timer runs at divisor 65536 and the 8259 is programmed for vectors 08h..0Fh.
void install_bios(Machine& machine);

}  // namespace pc
