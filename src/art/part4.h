#pragma once
// Part four's pictures and tables, made at build time by the art generator and linked in as
// read-only data (library retrace_art). Words are stored little-endian in the order the
// modules read them.
#include <cstddef>
#include <cstdint>
#include <span>

namespace art::part4 {

// --- lens window ---
inline constexpr size_t kWindowPictureSize = 768 + 320 * 200;
// shared_block_a at load: the 320 x 200 PaletteImage of the sunrise landscape, pixels in
// colours 0..197; its palette also holds the brass of frame_picture (198..228).
std::span<const uint8_t> window_picture();
// shared_block_b at load: 64000 pixels of the brass frame, colours 198..228.
std::span<const uint8_t> frame_picture();
// 128 offsets 320 R + K of the region shown in the window, along a circle of radius 50
// about row 50, column 110.
std::span<const uint16_t> window_path();
// Five tables of 10000 source offsets (source row x 320 + source column, relative to the
// region's top-left pixel), one per window pixel, row by row.
inline constexpr size_t kRemapEntries = 10000;
std::span<const uint16_t> remap_fold();
std::span<const uint16_t> remap_pinch();
std::span<const uint16_t> remap_jitter();
std::span<const uint16_t> remap_swirl();
std::span<const uint16_t> remap_wave();

// --- tunnels ---
inline constexpr size_t kBandPictureSize = 768 + 320 * 200;
// RleStream of the skyline band: a 320 x 200 PaletteImage, colours 0..15, rows 100..199 and
// row 0 all colour 0 (black).
std::span<const uint8_t> band_picture();
// The band's 16 colours (48 bytes), the first bytes of its palette.
std::span<const uint8_t> band_palette();
// 175 centre offsets of the rectangle tunnel's rings along its path.
inline constexpr size_t kTunnelPathEntries = 175;
std::span<const int16_t> tunnel_path_x();
std::span<const int16_t> tunnel_path_y();

// --- picture unfold ---
inline constexpr int kEndPictureWidth = 186;
inline constexpr size_t kEndPictureSize = 768 + 186 * 200;
// RleStream of the title emblem: a 186 x 200 PaletteImage, colours 0..28, colour 0 black.
std::span<const uint8_t> end_picture();
// The 768 bytes of end_picture's stored palette: colours 0..31 the emblem's, the rest black.
std::span<const uint8_t> end_palette();

}  // namespace art::part4
