#pragma once
#include <cstdint>
#include <vector>

#include "art/music/module.h"

namespace art::music {

// Serialises a 4-channel 31-instrument "M.K." module; throws std::invalid_argument when the
// module breaks the format (odd sample lengths, loops past the end, too many patterns).
std::vector<uint8_t> write_mod(const Module& module);

}  // namespace art::music
