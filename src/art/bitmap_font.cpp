#include "art/bitmap_font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "art/font.h"

namespace art {

namespace {

const std::string& character_set() {
    static const std::string chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!?-':/()+*= ";
    return chars;
}

constexpr int kBannerHeight = 16;
constexpr double kBannerUnitX = 2.0, kBannerUnitY = 11.0 / 6.0, kBannerStroke = 3.0;
constexpr double kBannerTop = 2.5;  // cap line: the outline and half the pen above it

// Tone of a banner pixel from the stroke outline's distance field.
uint8_t banner_tone(std::string_view text, const TextLayout& l, double x, double y) {
    double d = text_distance(text, l, x, y);
    if (d >= 0) return d < 1.1 ? 7 : 0;
    if (d > -1.0) {
        const double e = 0.3;
        double gx = text_distance(text, l, x + e, y) - text_distance(text, l, x - e, y);
        double gy = text_distance(text, l, x, y + e) - text_distance(text, l, x, y - e);
        double facing = -(gx + gy) / (std::hypot(gx, gy) * 1.414 + 1e-9);
        if (facing > 0.35) return 1;
        if (facing < -0.35) return 6;
    }
    double v = std::clamp((y - 1) / 14.0, 0.0, 0.999);
    return uint8_t(2 + int(v * 4));
}

BitmapGlyph banner_glyph(char c) {
    const std::string text(1, c);
    TextLayout l;
    l.unit_x = kBannerUnitX;
    l.unit_y = kBannerUnitY;
    l.stroke = kBannerStroke;
    l.top = kBannerTop;
    l.left = 1.0;
    BitmapGlyph g;
    g.width = int(std::ceil(text_width(text, l) + 2.0));
    g.pixels.assign(size_t(g.width * kBannerHeight), 0);
    for (int y = 0; y < kBannerHeight; ++y)
        for (int x = 0; x < g.width; ++x)
            g.pixels[size_t(y * g.width + x)] = banner_tone(text, l, x + 0.5, y + 0.5);
    return g;
}

BitmapGlyph text_glyph(char c) {
    const std::string text(1, c);
    int advance = small_text_width(text);
    IndexedImage cell(advance + 1, 8, 0);
    draw_small_text(cell, text, 1, 1, 2);
    draw_small_text(cell, text, 0, 0, 1);
    return {cell.width, cell.pixels};
}

}  // namespace

const BitmapGlyph& BitmapFont::glyph(char c) const {
    auto it = glyphs_.find(char(std::toupper(static_cast<unsigned char>(c))));
    return it == glyphs_.end() ? blank_ : it->second;
}

int BitmapFont::text_width(std::string_view text) const {
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i)
        w += glyph(text[i]).width + (i + 1 < text.size() ? spacing_ : 0);
    return w;
}

int BitmapFont::draw(IndexedImage& image, std::string_view text, int x, int y,
                     std::span<const uint8_t> colours) const {
    for (char c : text) {
        const BitmapGlyph& g = glyph(c);
        for (int row = 0; row < height_; ++row)
            for (int col = 0; col < g.width; ++col) {
                uint8_t tone = g.pixels[size_t(row * g.width + col)];
                if (tone && tone <= colours.size()) image.put(x + col, y + row, colours[tone - 1]);
            }
        x += g.width + spacing_;
    }
    return x;
}

BitmapFont make_banner_font() {
    BitmapFont font(kBannerHeight, -1);  // outlines of neighbours overlap by a pixel
    for (char c : character_set()) font.add(c, banner_glyph(c));
    return font;
}

BitmapFont make_text_font() {
    BitmapFont font(8, 0);
    for (char c : character_set()) font.add(c, text_glyph(c));
    return font;
}

}  // namespace art
