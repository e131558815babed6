#pragma once
#include <array>
#include <cstdint>

namespace toolkit {

// 256 square-root guesses: entry k = floor(sqrt(256k + 75)), so entry 0 is 8 and entry 255
// is 255. The seed of approx_sqrt for values whose high byte is k.
const std::array<uint8_t, 256>& sqrt_seed_table();

// One Newton step from the seed of s's high byte: (s / seed + seed) / 2, a byte close to the
// square root of s. The shading that uses it always passes a non-zero high byte; a quotient
// that would not fit a byte (s of FF00h or more) still gives 255.
uint8_t approx_sqrt(uint16_t s);

}  // namespace toolkit
