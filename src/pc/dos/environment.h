#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pc {
class Memory;
}

namespace pc::dos {

inline constexpr uint32_t kMaxEnvironmentBytes = 32768;

// The strings of the environment block at `segment`, up to and including the zero that ends
// the list; nothing when no end lies within 32 KB.
std::optional<std::vector<uint8_t>> read_environment(const Memory& memory, uint16_t segment);

// A child's environment: the parent's strings, then a count of 1 and the program's path.
std::vector<uint8_t> child_environment(const std::vector<uint8_t>& strings,
                                       const std::string& program_path);

}  // namespace pc::dos
