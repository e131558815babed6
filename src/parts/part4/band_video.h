#pragma once
#include <cstdint>

namespace parts::part4 {

// What the hexagon tunnel leaves in video memory for the tunnels after it: two planar pages
// and, above them, the upper 100 rows of band_picture in the unchained layout, each pixel
// raised by 200 so that the band shows in DAC colours 200..215.
inline constexpr uint16_t kPageBytes = 16000;
inline constexpr uint16_t kPlanarPitch = 80;
inline constexpr uint16_t kBandOffset = 0x8000;
inline constexpr uint16_t kBandRows = 100;
inline constexpr uint16_t kBandBytes = kBandRows * kPlanarPitch;  // 8000
inline constexpr uint8_t kBandFirstColour = 200;
inline constexpr uint8_t kBandColours = 16;

}  // namespace parts::part4
