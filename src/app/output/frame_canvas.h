#pragma once
#include <cstdint>
#include <vector>

#include "pc/sinks.h"

namespace app {

// Scales a scanned-out frame of any size onto a fixed RGB canvas by pixel replication, so
// every frame of a video has the same size whatever mode the show is in.
void scale_to_canvas(const pc::Frame& frame, int width, int height, std::vector<uint8_t>& rgb);

// The picture as the monitor shows it, 640 x 400 (its 400 scan lines, each pixel of a
// 320-wide mode doubled), whatever the mode's own rows and columns: what PNG output holds.
inline constexpr int kDisplayWidth = 640;
inline constexpr int kDisplayHeight = 400;
pc::Frame display_frame(const pc::Frame& frame);

}  // namespace app
