// The credits text and the script that scrolls it. The text is six blocks of lines set in the
// credits' bitmap face, each letter two texels and two text rows per font pixel (the title
// four texels across), so that it reads large where the hourglass is wide and slow. Headings glow
// from yellow to red, the lines under them from cyan to blue, the closing words in magenta.
#include <algorithm>
#include <string_view>

#include "art/credits/credits_art.h"
#include "art/credits/pixel_font.h"

namespace art {

namespace {

enum class Style { title, heading, body, closing };

struct Line {
    std::string_view text;
    Style style;
};

struct BlockText {
    int first_row;
    int rows;
    std::vector<Line> lines;
};

// Rows 55, 198, 199 and 285..294 lie between blocks and stay blank.
const std::vector<BlockText>& block_texts() {
    static const std::vector<BlockText> blocks = {
        {0,
         55,
         {{"RETRACE", Style::title}, {"NIGHT JOURNEY", Style::body}, {"BY MACHINE", Style::body}}},
        {56,
         71,
         {{"CODE", Style::heading},
          {"EVERY ROUTINE", Style::body},
          {"TYPED BY HAND", Style::body},
          {"TO THE RETRACE", Style::body}}},
        {127,
         71,
         {{"GRAPHICS", Style::heading},
          {"PICTURES GROWN", Style::body},
          {"FROM NUMBERS", Style::body},
          {"PIXEL BY PIXEL", Style::body}}},
        {200,
         85,
         {{"MUSIC", Style::heading},
          {"FOUR CHANNELS", Style::body},
          {"OF PATTERNS", Style::body},
          {"ROW BY ROW", Style::body},
          {"TICK BY TICK", Style::body}}},
        {295, 45, {{"NO PIXELS", Style::closing}, {"WERE HARMED", Style::closing}}},
        {340, 45, {{"THANK YOU", Style::closing}, {"FOR WATCHING", Style::closing}}},
    };
    return blocks;
}

constexpr int kScaleX = 2;
constexpr int kLetterGap = 1;
constexpr int kLineGap = 3;  // text rows between lines

int scale_x(Style s) {
    return s == Style::title ? 4 : kScaleX;
}
int scale_y(Style) {
    return 2;
}
int line_height(Style s) {
    return credits_font::kGlyphHeight * scale_y(s);
}

// Text colour of font row gy (0..6) in a style.
uint8_t tone(Style s, int gy) {
    static constexpr uint8_t kWarm[7] = {6, 6, 5, 5, 3, 3, 2};
    static constexpr uint8_t kCool[7] = {10, 10, 10, 13, 13, 12, 12};
    static constexpr uint8_t kMagenta[7] = {15, 15, 15, 15, 14, 14, 14};
    switch (s) {
        case Style::title:
        case Style::heading:
            return kWarm[gy];
        case Style::body:
            return kCool[gy];
        default:
            return kMagenta[gy];
    }
}

void set_line(IndexedImage& image, const Line& line, int top) {
    int sx = scale_x(line.style), sy = scale_y(line.style);
    int width = credits_font::text_width(line.text, sx, kLetterGap);
    int left = (kCreditsTextWidth - width) / 2;
    for (size_t i = 0; i < line.text.size(); ++i) {
        int x0 = left + int(i) * (credits_font::kGlyphWidth * sx + kLetterGap);
        for (int gy = 0; gy < credits_font::kGlyphHeight; ++gy)
            for (int gx = 0; gx < credits_font::kGlyphWidth; ++gx) {
                if (!credits_font::pixel(line.text[i], gx, gy)) continue;
                for (int dy = 0; dy < sy; ++dy)
                    for (int dx = 0; dx < sx; ++dx)
                        image.put(x0 + gx * sx + dx, top + gy * sy + dy, tone(line.style, gy));
            }
    }
}

int block_height(const BlockText& b) {
    int h = 0;
    for (const Line& l : b.lines) h += line_height(l.style) + kLineGap;
    return h - kLineGap;
}

}  // namespace

CreditsText make_credits_text() {
    CreditsText text{IndexedImage(kCreditsTextWidth, kCreditsTextRows, 0), {}};
    for (const BlockText& b : block_texts()) {
        int top = b.first_row + (b.rows - block_height(b)) / 2;
        for (const Line& l : b.lines) {
            set_line(text.rows, l, top);
            top += line_height(l.style) + kLineGap;
        }
        text.blocks.push_back({b.first_row, b.rows});
    }
    return text;
}

void check_credits_text(const CreditsText& text, RuleReport& report) {
    const char* name = "credits_text";
    const IndexedImage& img = text.rows;
    if (img.width != kCreditsTextWidth || img.height != kCreditsTextRows) {
        report.fail(name, "not 385 rows of 160 texels");
        return;
    }
    for (uint8_t v : img.pixels)
        if (v > 15) report.fail(name, "a texel is %u, above 15", v);
    auto blank = [&](int row) {
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, row)) return false;
        return true;
    };
    for (int row : {55, 198, 199, 285, 286, 287, 288, 289, 290, 291, 292, 293, 294})
        if (!blank(row)) report.fail(name, "row %d must be blank", row);
    for (const BlockText& b : block_texts()) {
        if (block_height(b) > b.rows)
            report.fail(name, "the block at row %d does not fit its %d rows", b.first_row, b.rows);
        if (b.rows < 29 || b.rows > 85)
            report.fail(name, "the block at row %d is %d rows long", b.first_row, b.rows);
        for (const Line& l : b.lines) {
            if (credits_font::text_width(l.text, scale_x(l.style), kLetterGap) > kCreditsTextWidth)
                report.fail(name, "\"%.*s\" is wider than a text row", int(l.text.size()),
                            l.text.data());
            for (char c : l.text)
                if (!credits_font::has_glyph(c)) report.fail(name, "no glyph for '%c'", c);
        }
    }
}

// --- the scroll script ---

namespace {

constexpr int kScriptEntries = 1408;
constexpr int kTextFrom = 400;  // entries before and from 1008 on show only blank rows
constexpr int kTextTo = 1008;
constexpr int kSeparator = 25;
constexpr uint16_t kFirstBlank = 287;

// The order in which the blocks come by, the title again at the end.
constexpr int kRunOrder[] = {0, 1, 2, 3, 4, 5, 0};

uint16_t blank_row(int entry) {
    return uint16_t(kFirstBlank + entry % 5);
}

}  // namespace

std::vector<uint16_t> make_scroll_script(const CreditsText& text) {
    std::vector<uint16_t> script(kScriptEntries);
    for (int e = 0; e < kScriptEntries; ++e) script[size_t(e)] = blank_row(e);
    int runs = 0;
    for (int b : kRunOrder) runs += text.blocks[size_t(b)].rows;
    int gaps = int(std::size(kRunOrder)) - 1;
    // The last run ends at entry 1007; what is left before the first run is a longer lead-in.
    int e = kTextTo - runs - gaps * kSeparator;
    for (size_t i = 0; i < std::size(kRunOrder); ++i) {
        const TextBlock& b = text.blocks[size_t(kRunOrder[i])];
        for (int r = 0; r < b.rows; ++r) script[size_t(e++)] = uint16_t(b.first_row + r);
        if (i + 1 < std::size(kRunOrder)) e += kSeparator;
    }
    return script;
}

void check_scroll_script(const CreditsText& text, const std::vector<uint16_t>& script,
                         RuleReport& report) {
    const char* name = "scroll_script";
    if (script.size() != size_t(kScriptEntries)) {
        report.fail(name, "%zu entries, not 1408", script.size());
        return;
    }
    for (int e = 0; e < kScriptEntries; ++e) {
        if (script[size_t(e)] >= kCreditsTextRows) report.fail(name, "entry %d past the text", e);
        bool outside = e < kTextFrom || e >= kTextTo;
        if (outside && script[size_t(e)] != blank_row(e))
            report.fail(name, "entry %d is not the blank cycle", e);
    }
    if (script[kTextTo - 1] == blank_row(kTextTo - 1))
        report.fail(name, "the last run does not end at entry 1007");
    // Runs of consecutive rows, each a whole block, between 10 and 30 blank entries.
    int e = kTextFrom, gap = 0;
    while (e < kTextTo && script[size_t(e)] == blank_row(e)) ++e;
    while (e < kTextTo) {
        auto block = std::find_if(text.blocks.begin(), text.blocks.end(), [&](const TextBlock& b) {
            return b.first_row == script[size_t(e)];
        });
        if (block == text.blocks.end()) {
            report.fail(name, "entry %d starts no block", e);
            return;
        }
        for (int r = 0; r < block->rows; ++r, ++e)
            if (e >= kTextTo || script[size_t(e)] != block->first_row + r) {
                report.fail(name, "the run from entry %d breaks off", e - r);
                return;
            }
        for (gap = 0; e < kTextTo && script[size_t(e)] == blank_row(e); ++e) ++gap;
        if (e < kTextTo && (gap < 10 || gap > 30))
            report.fail(name, "%d blank entries between runs before entry %d", gap, e);
    }
}

}  // namespace art
