#include "art/font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

namespace art {

namespace {

struct Point {
    double x, y;
};

// A glyph as polylines; a polyline of one point is a dot.
struct GlyphSource {
    char c;
    double advance;
    std::vector<std::vector<Point>> lines;
};

const std::vector<GlyphSource>& sources() {
    static const std::vector<GlyphSource> glyphs = {
        {'A', 4, {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'B',
         4,
         {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}},
          {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}},
        {'C', 4, {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {'D', 4, {{{0, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0, 6}, {0, 0}}}},
        {'E', 4, {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'F', 4, {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
        {'G',
         4,
         {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2, 3}}}},
        {'H', 4, {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', 2, {{{1, 0}, {1, 6}}, {{0, 0}, {2, 0}}, {{0, 6}, {2, 6}}}},
        {'J', 4, {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'K', 4, {{{0, 0}, {0, 6}}, {{4, 0}, {1, 3}, {0, 3}}, {{1, 3}, {4, 6}}}},
        {'L', 4, {{{0, 0}, {0, 6}, {4, 6}}}},
        {'M', 4, {{{0, 6}, {0, 0}, {2, 2}, {4, 0}, {4, 6}}}},
        {'N', 4, {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', 4, {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'P', 4, {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {'Q',
         4,
         {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
          {{2, 4}, {4, 6}}}},
        {'R',
         4,
         {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{3, 3}, {4, 4}, {4, 6}}}},
        {'S',
         4,
         {{{4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 2},
           {1, 3},
           {3, 3},
           {4, 4},
           {4, 5},
           {3, 6},
           {1, 6},
           {0, 5}}}},
        {'T', 4, {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'U', 4, {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
        {'V', 4, {{{0, 0}, {0, 3}, {2, 6}, {4, 3}, {4, 0}}}},
        {'W', 4, {{{0, 0}, {0, 6}, {2, 4}, {4, 6}, {4, 0}}}},
        {'X', 4, {{{0, 0}, {0, 1}, {4, 5}, {4, 6}}, {{4, 0}, {4, 1}, {0, 5}, {0, 6}}}},
        {'Y', 4, {{{0, 0}, {0, 1}, {2, 3}, {4, 1}, {4, 0}}, {{2, 3}, {2, 6}}}},
        {'Z', 4, {{{0, 0}, {4, 0}, {4, 1}, {0, 5}, {0, 6}, {4, 6}}}},
        {'0',
         4,
         {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}},
          {{3, 2}, {1, 4}}}},
        {'1', 3, {{{0, 1}, {1, 0}, {1, 6}}, {{0, 6}, {2, 6}}}},
        {'2', 4, {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {'3',
         4,
         {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}},
          {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'4', 4, {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {'5', 4, {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}},
        {'6',
         4,
         {{{4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 4},
           {3, 3},
           {0, 3}}}},
        {'7', 4, {{{0, 0}, {4, 0}, {4, 1}, {1, 4}, {1, 6}}}},
        {'8',
         4,
         {{{1, 3},
           {0, 2},
           {0, 1},
           {1, 0},
           {3, 0},
           {4, 1},
           {4, 2},
           {3, 3},
           {1, 3},
           {0, 4},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 4},
           {3, 3}}}},
        {'9',
         4,
         {{{0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 2},
           {1, 3},
           {4, 3}}}},
        {'.', 1, {{{0, 6}}}},
        {',', 1, {{{0, 5}, {0, 6}, {-0.5, 7}}}},
        {'!', 1, {{{0, 0}, {0, 4}}, {{0, 6}}}},
        {'?', 4, {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {2, 4}}, {{2, 6}}}},
        {'-', 3, {{{0, 3}, {3, 3}}}},
        {'\'', 1, {{{0, 0}, {0, 2}}}},
        {':', 1, {{{0, 2}}, {{0, 5}}}},
        {'/', 4, {{{0, 6}, {4, 0}}}},
        {'(', 2, {{{2, 0}, {1, 1}, {1, 5}, {2, 6}}}},
        {')', 2, {{{0, 0}, {1, 1}, {1, 5}, {0, 6}}}},
        {'+', 4, {{{2, 1}, {2, 5}}, {{0, 3}, {4, 3}}}},
        {'*', 4, {{{2, 1}, {2, 5}}, {{0, 2}, {4, 4}}, {{0, 4}, {4, 2}}}},
        {'=', 4, {{{0, 2}, {4, 2}}, {{0, 4}, {4, 4}}}},
        {' ', 3, {}},
    };
    return glyphs;
}

const std::map<char, Glyph>& glyph_table() {
    static const std::map<char, Glyph> table = [] {
        std::map<char, Glyph> t;
        for (const GlyphSource& s : sources()) {
            Glyph g;
            g.advance = s.advance;
            for (const auto& line : s.lines) {
                if (line.size() == 1) {
                    g.strokes.push_back({line[0].x, line[0].y, line[0].x, line[0].y});
                    continue;
                }
                for (size_t i = 0; i + 1 < line.size(); ++i)
                    g.strokes.push_back({line[i].x, line[i].y, line[i + 1].x, line[i + 1].y});
            }
            t[s.c] = g;
        }
        return t;
    }();
    return table;
}

double segment_distance(double px, double py, const StrokeSegment& s) {
    double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / len2, 0.0, 1.0) : 0;
    double ex = px - (s.x0 + t * dx), ey = py - (s.y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// One-pixel line between grid points (Bresenham).
void plot_line(IndexedImage& image, int x0, int y0, int x1, int y1, uint8_t colour) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        image.put(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

}  // namespace

const Glyph& glyph_for(char c) {
    static const Glyph blank{3, {}};
    const auto& table = glyph_table();
    auto it = table.find(char(std::toupper(static_cast<unsigned char>(c))));
    return it == table.end() ? blank : it->second;
}

double text_width(std::string_view text, const TextLayout& layout) {
    double units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        units += glyph_for(text[i]).advance;
        if (i + 1 < text.size()) units += layout.gap;
    }
    return units * layout.unit_x + layout.stroke;
}

double text_distance(std::string_view text, const TextLayout& layout, double x, double y) {
    // Undo the slant: a point at height h above the baseline sits slant * h further right.
    double baseline = layout.top + 6 * layout.unit_y;
    double ux =
        (x - layout.left - layout.stroke / 2 - layout.slant * (baseline - y)) / layout.unit_x;
    double uy = (y - layout.top) / layout.unit_y;
    double best = std::numeric_limits<double>::max();
    double pen = 0;
    for (char c : text) {
        const Glyph& g = glyph_for(c);
        if (ux > pen - 2 && ux < pen + g.advance + 2) {
            for (const StrokeSegment& s : g.strokes) {
                StrokeSegment placed{s.x0 + pen, s.y0, s.x1 + pen, s.y1};
                // Distance in pixels: scale the unit grid back before measuring.
                StrokeSegment px{placed.x0 * layout.unit_x, placed.y0 * layout.unit_y,
                                 placed.x1 * layout.unit_x, placed.y1 * layout.unit_y};
                best = std::min(best, segment_distance(ux * layout.unit_x, uy * layout.unit_y, px));
            }
        }
        pen += g.advance + layout.gap;
    }
    return best - layout.stroke / 2;
}

int small_text_width(std::string_view text) {
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        w += int(glyph_for(text[i]).advance) + 1;
        if (i + 1 < text.size()) w += 1;
    }
    return w;
}

int draw_small_text(IndexedImage& image, std::string_view text, int x, int y, uint8_t colour) {
    for (char c : text) {
        const Glyph& g = glyph_for(c);
        for (const StrokeSegment& s : g.strokes)
            plot_line(image, x + int(std::floor(s.x0)), y + int(std::floor(s.y0)),
                      x + int(std::floor(s.x1)), y + int(std::floor(s.y1)), colour);
        x += int(g.advance) + 2;
    }
    return x;
}

}  // namespace art
