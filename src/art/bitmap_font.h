#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "art/indexed_image.h"

namespace art {

// One glyph of a bitmap font: `width` columns by the font's height, row by row; 0 is clear,
// other values are tones that the caller maps to colours.
struct BitmapGlyph {
    int width = 0;
    std::vector<uint8_t> pixels;
};

class BitmapFont {
  public:
    BitmapFont(int height, int spacing) : height_(height), spacing_(spacing) {}

    int height() const { return height_; }
    const BitmapGlyph& glyph(char c) const;
    int text_width(std::string_view text) const;
    // Draws the text with its top-left at (x, y); tone t becomes colours[t - 1]. Returns the
    // x after the last glyph.
    int draw(IndexedImage& image, std::string_view text, int x, int y,
             std::span<const uint8_t> colours) const;

    void add(char c, BitmapGlyph glyph) { glyphs_[c] = std::move(glyph); }

  private:
    int height_;
    int spacing_;
    std::map<char, BitmapGlyph> glyphs_;
    BitmapGlyph blank_;
};

// 16 rows, bevelled in 7 tones: 1 the lit top-left bevel, 2..5 the face from top to bottom,
// 6 the shaded bottom-right bevel, 7 a one-pixel outline.
BitmapFont make_banner_font();

// 8 rows: 5 x 7 letters in tone 1 with a drop shadow in tone 2 below and to the right.
BitmapFont make_text_font();

}  // namespace art
