#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace art::credits_font {

// The credits' own bitmap face: capitals, digits and a little punctuation, 5 pixels wide and
// 7 tall on a square grid, drawn with blocky chamfers in the manner of an early console font.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Row r of a glyph: bit 4 is the leftmost pixel.
using GlyphRows = std::array<uint8_t, kGlyphHeight>;

// The rows of a character; lower case takes the capital; unknown characters are blank.
const GlyphRows& glyph(char c);
bool has_glyph(char c);

// Whether pixel (x, y) of the character is set (false outside its 5 x 7 cell).
bool pixel(char c, int x, int y);

// Pixels from the first letter's left edge to the last letter's right edge, `gap` columns
// between letters, each letter `scale` pixels per grid column.
int text_width(std::string_view text, int scale, int gap);

}  // namespace art::credits_font
