#pragma once
#include <cstdint>
#include <span>

#include "art/grid.h"
#include "art/indexed_image.h"
#include "art/palette.h"

namespace art {

// Threshold of the 8x8 ordered-dither matrix at a pixel, in [0, 1).
double bayer_threshold(int x, int y);

// Intensity 0..1 to one of `count` colours from `first`, dithered: the fractional part between
// two neighbouring colours becomes a stable pattern instead of a band.
uint8_t dither_to_ramp(double value, int x, int y, int first, int count, double strength = 1.0);

// A whole grid of intensities to a ramp.
IndexedImage dither_grid_to_ramp(const GreyGrid& grid, int first, int count, double strength = 1.0);

// Linear colours to the nearest of the given palette entries with an ordered offset of
// `spread` (in 0..1 colour units) added first.
IndexedImage dither_to_palette(const ColourGrid& grid, const Palette& palette,
                               std::span<const uint8_t> allowed, double spread);

// Nearest allowed palette entry, by a luminance-weighted distance.
uint8_t nearest_colour(Vec3 colour, const Palette& palette, std::span<const uint8_t> allowed);

}  // namespace art
