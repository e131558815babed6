#pragma once
// The credits part's pictures, palettes and tables, made at build time by the art generator
// (src/art/credits/) and linked in as read-only data (library retrace_art). Words are stored
// little-endian in the order the modules read them.
#include <cstddef>
#include <cstdint>
#include <span>

namespace art::credits {

// --- fade of part four's last screen ---
// 768 bytes: the palette stored with part four's end picture.
std::span<const uint8_t> handover_palette();

// --- corridor ---
inline constexpr size_t kGreetingsBannerSize = 2928 * 16;
// RleStream of 2928 banner rows of 16 texels (0..7); rows 0..129 and 2922..2927 blank.
std::span<const uint8_t> greetings_banner();

// --- shadow lights ---
// 300 display-start offsets (whole rows x 80) for local ticks 0..299, and 500 for 700..1199.
std::span<const int16_t> bounce_in_offsets();
std::span<const int16_t> swing_out_offsets();
// 36 triangles of three vertex indices: 0..23 the object, 24..35 a light's cube.
std::span<const uint16_t> light_faces();
// Each light's 200 frames: the VertexBlocks back to back (a word of pairs - 1, then x, y
// pairs), the word position of each frame's block, and the 84-byte LightFrames (36 face
// intensities, then 24 shadow words: vertex count low, first pair high).
std::span<const int16_t> light_a_blocks();
std::span<const uint16_t> light_a_block_offsets();
std::span<const uint8_t> light_a_frames();
std::span<const int16_t> light_b_blocks();
std::span<const uint16_t> light_b_block_offsets();
std::span<const uint8_t> light_b_frames();

// --- credits scroller ---
inline constexpr size_t kCreditsPictureSize = 64000;
inline constexpr size_t kCreditsTextSize = 385 * 160;
// RleStream of the 320 x 200 picture, every pixel 16 x h with h 0..13.
std::span<const uint8_t> credits_picture();
// RleStream of 385 text rows of 160 texels (0..15); rows 55, 198, 199, 285..294 blank.
std::span<const uint8_t> credits_text();
// 768 bytes: colour 16h + l mixes picture colour h and text colour l.
std::span<const uint8_t> credits_palette();
// 1408 text row numbers, one per scroller tick.
std::span<const uint16_t> scroll_script();
// 200 words each: a screen row's text width and its script phase.
std::span<const uint16_t> row_width();
std::span<const uint16_t> row_phase();

}  // namespace art::credits
