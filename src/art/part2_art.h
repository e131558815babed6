#pragma once
// Part two's models, palettes, tables and its unfolding picture, made at build time by the art
// generator (src/art/part2/) and linked in as read-only data (library retrace_art). The figure
// picture and the high-nibble palette, which part one's art makes, are in art/part2.h.
#include <cstddef>
#include <cstdint>
#include <span>

namespace art::part2 {

// --- palette cross-fade ---
// 768 bytes: colour i is colour (i AND 15) of the figure picture's palette.
std::span<const uint8_t> low_nibble_palette();

// --- clipped star ---
inline constexpr size_t kStarVertices = 20;
inline constexpr size_t kStarFaces = 32;
// X of the 20 vertices, then Y, then Z (60 words). Vertex i + 10 is vertex i with z negated.
std::span<const int16_t> star_model();
// The FaceRecords (a count n, then n vertex indices) and the word offset of each of the 32.
std::span<const uint16_t> star_faces();
std::span<const uint16_t> star_face_list();
// 64 colours (192 bytes) for DAC colours 16..79.
std::span<const uint8_t> star_shade_ramp();

// --- trail object ---
inline constexpr size_t kTrailVertices = 182;
inline constexpr size_t kTrailFaces = 200;
// X of the 182 vertices, then Y, then Z (546 words).
std::span<const int16_t> trail_model();
std::span<const uint16_t> trail_faces();
std::span<const uint16_t> trail_face_list();
// 360 rows of 182 light levels (3..45): row a for the model turned by a degrees.
std::span<const uint8_t> trail_light_table();
// 600 signed bytes: 32 sin(2 pi i / 300), two periods.
std::span<const uint8_t> colour_swing();
// 128 colours each (384 bytes): the grey ramp for colours 128..255, and the hue gradient.
std::span<const uint8_t> trail_grey_ramp();
std::span<const uint8_t> trail_hue_palette();

// --- vertical unfold ---
inline constexpr size_t kUnfoldBlock1Size = 768 + 180 * 200;  // Palette, rows 0..199
inline constexpr size_t kUnfoldBlock2Size = 180 * 200;        // rows 200..399
// RleStreams of the 180 x 400 picture (colours 1..255, colour 0 black) in two blocks.
std::span<const uint8_t> unfold_picture_block1();
std::span<const uint8_t> unfold_picture_block2();
// 150 words each: the band's half height 200 sin(90 t / 150) and brightness 255 sin(90 t / 150).
std::span<const uint16_t> unfold_height_table();
std::span<const uint16_t> unfold_brightness_table();

}  // namespace art::part2
