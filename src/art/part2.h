#pragma once
// Part two's pictures and palettes made by the art generator (library retrace_art).
#include <cstdint>
#include <span>

namespace art::part2 {

// The whole of shared_block_a at load: figure_picture as a 320 x 200 PaletteImage (colours
// 0..15, equal to the low nibble of part one's finale_picture), then 768 zero bytes: 65536.
std::span<const uint8_t> figure_picture();
// 768 bytes, identical to part one's finale_palette.
std::span<const uint8_t> high_nibble_palette();

}  // namespace art::part2
