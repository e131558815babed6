#pragma once
#include <string_view>
#include <vector>

#include "art/indexed_image.h"

namespace art {

// The show's own typeface: chamfered strokes on a grid 6 units tall (y down, 0 = cap line,
// 6 = baseline) and mostly 4 units wide. Drawn large through a distance field (title, banner)
// or small with a one-pixel pen on the grid itself (a 5 x 7 text face).
struct StrokeSegment {
    double x0, y0, x1, y1;
};

struct Glyph {
    double advance = 0;  // in units, without the letter gap
    std::vector<StrokeSegment> strokes;
};

// The glyph for a character; lower case maps to upper case; unknown characters are blank.
const Glyph& glyph_for(char c);

// Placement of a line of text in pixels.
struct TextLayout {
    double left = 0, top = 0;       // cap line's left end
    double unit_x = 1, unit_y = 1;  // pixels per grid unit
    double gap = 1;                 // units between letters
    double slant = 0;               // x shift per pixel above the baseline (italic)
    double stroke = 1;              // pen width in pixels
};

// Width in pixels of a line set with a layout (pen included).
double text_width(std::string_view text, const TextLayout& layout);

// Signed distance in pixels from (x, y) to the text's outline: negative inside the strokes.
double text_distance(std::string_view text, const TextLayout& layout, double x, double y);

// Draws the text with a one-pixel pen at one pixel per unit (5 x 7 cells, letters 1 pixel
// apart), top-left at (x, y); returns the x after the last letter.
int draw_small_text(IndexedImage& image, std::string_view text, int x, int y, uint8_t colour);
int small_text_width(std::string_view text);

}  // namespace art
