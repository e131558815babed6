#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/sinks.h"

namespace pc {

// A frame as an 8-bit RGB PNG. Both return false (and write nothing useful) on failure.
bool encode_png(const Frame& frame, std::vector<uint8_t>& out);
bool write_png(const Frame& frame, const std::string& path);

}  // namespace pc
