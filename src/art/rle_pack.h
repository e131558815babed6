#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace art {

// Packs bytes into the run-length stream the parts unpack: a control byte below 80h repeats
// the next byte control + 2 times (2..129); 80h and above copies the next 256 - control bytes
// (1..128). The stream has no terminator, so its length is the vector's size.
std::vector<uint8_t> rle_pack(std::span<const uint8_t> input);

}  // namespace art

namespace art {

class RuleReport;

// The stream read back, for the generator's own checks.
std::vector<uint8_t> rle_unpack_stream(std::span<const uint8_t> stream);

// Packs and reads the stream back, so a packer fault fails the build, not the show.
std::vector<uint8_t> rle_pack_checked(const std::string& name, std::span<const uint8_t> bytes,
                                      RuleReport& report);

}  // namespace art
