#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/sinks.h"

namespace pc {

// A frame as an 8-bit PNG that decodes to exactly its pixels: indexed colour when it has at
// most 256 colours (every VGA frame), RGB otherwise, compressed for speed since frames are
// written by the thousand. Both return false (and write nothing useful) on failure.
bool encode_png(const Frame& frame, std::vector<uint8_t>& out);
bool write_png(const Frame& frame, const std::string& path);

}  // namespace pc
