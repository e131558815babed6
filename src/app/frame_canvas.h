#pragma once
#include <cstdint>
#include <vector>

#include "pc/sinks.h"

namespace app {

// Scales a scanned-out frame of any size onto a fixed RGB canvas by pixel replication, so
// every frame of a video has the same size whatever mode the show is in.
void scale_to_canvas(const pc::Frame& frame, int width, int height, std::vector<uint8_t>& rgb);

}  // namespace app
