#pragma once
#include <cstdint>
#include <vector>

namespace art {

// The show's default music: a 4-channel "M.K." module file, byte for byte.
std::vector<uint8_t> compose_default_module();

}  // namespace art
