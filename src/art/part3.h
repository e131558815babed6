#pragma once
// Part three's pictures, palettes and tables, made at build time by the art generator
// (src/art/part3/) and linked in as read-only data (library retrace_art). Words are stored
// little-endian in the order the modules read them.
#include <cstddef>
#include <cstdint>
#include <span>

namespace art::part3 {

// --- palette fade ---
// 768 bytes: byte for byte the palette of part two's unfold picture, which part two leaves in
// the DAC.
std::span<const uint8_t> handover_palette();

// --- box wall ---
inline constexpr size_t kBoxWallQuads = 462;
// One word per quad in QuadFace order (six groups of 77, by box row then column): 2g for a
// plain quad of group g, 2g + 1 for a highlighted one; the same 25 boxes in every group.
std::span<const uint16_t> colour_slot_table();

// --- mesh morph ---
inline constexpr size_t kMorphPictureSize = 768 + 320 * 200;
// RleStream of the 320 x 200 PaletteImage: pixels 0..107, palette colours 0..127 (the rest
// zero). Unpacks to kMorphPictureSize bytes.
std::span<const uint8_t> morph_picture();

// --- jelly cube ---
inline constexpr size_t kJellyTextureWidth = 128;
inline constexpr size_t kJellyTextureRows = 384;
// 128 x 384 texels row by row: rows 0..127 the sides, 128..255 the top, 256..383 the bottom.
// Bits 6 and 7 choose one of four ramps, bits 0..5 the brightness in it.
std::span<const uint8_t> jelly_texture();
inline constexpr size_t kWobbleFrames = 100;
// 100 frames of 128 words: the texture row shown on each row of a side, as 128 x row.
std::span<const uint16_t> wobble_frames();

// --- picture pop-up ---
// An IFF "PBM " file: 256 x 256 pixels, ByteRun1 body, colour 0 black.
std::span<const uint8_t> popup_picture();

}  // namespace art::part3
