#pragma once
// Part one's pictures, palettes, models and tables, made at build time by the art generator
// and linked in as read-only data (library retrace_art). Words are stored little-endian in
// the order the modules read them; byte data is given as stored in the program image.
#include <cstddef>
#include <cstdint>
#include <span>

namespace art::part1 {

// --- rotating object ---
inline constexpr size_t kObjectVertices = 112;  // 0..55 at z = +50, i + 56 is i at z = -50
inline constexpr size_t kObjectFaces = 106;     // 0..24 front cells, 25..49 back, 50..105 sides
inline constexpr size_t kTurnPositions = 200;

// 112 vertices as x, y, z (336 words).
std::span<const int16_t> object_model();
// 106 quads of four vertex indices (424 words); visible faces give a cross product <= 0.
std::span<const uint16_t> object_faces();
// 200 rows of 112 colour numbers (58..109), row a = turn position a.
std::span<const uint8_t> object_shades();
// 192 colours, 576 bytes. Colour 192, which the fade's full load reaches, is not part of it:
// load it as black.
std::span<const uint8_t> object_palette();
// 200 records of 12 words: x of points 0..3, then y of 0..3, then z of 0..3.
std::span<const int16_t> ball_track();

// --- title spin ---
// 200 x 80 texels, row by row; colours 1..6 on background 255.
std::span<const uint8_t> spin_texture();
// 768 bytes: colours 1..6 the title's orange ramp, 255 = (38, 0, 0), the rest black.
std::span<const uint8_t> title_palette();

// --- bouncing picture ---
inline constexpr size_t kBouncePictureSize = 768 + 240 * 150;
// RleStream of the 240 x 150 PaletteImage (unpacks to kBouncePictureSize bytes).
std::span<const uint8_t> bounce_picture();
// 1150 reference rows indexed by s = 2t.
std::span<const int16_t> bounce_centre();

// --- picture flip ---
// The whole of shared_block_b at load: the 320 x 200 PaletteImage (colours 0..234), then
// 768 zero bytes: 65536 bytes.
std::span<const uint8_t> flip_picture();

// --- parallax zoom ---
inline constexpr size_t kParallaxTileSize = 128 * 128;
// RleStream of the 128 x 128 tile, bytes 0 or 255 (unpacks to kParallaxTileSize bytes).
std::span<const uint8_t> parallax_tile();

// --- terrain ---
// 78 x 78 heights 1..15, row-major.
std::span<const uint8_t> height_map();

// --- final picture ---
inline constexpr size_t kFinalePictureSize = 64000;
// RleStream of the 320 x 200 pixels 16 x level + figure (unpacks to exactly 64000 bytes).
std::span<const uint8_t> finale_picture();
// 768 bytes: colour k shows level k >> 4.
std::span<const uint8_t> finale_palette();

}  // namespace art::part1
