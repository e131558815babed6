// The corridor's banner: the greetings in bevelled capitals, each letter 14 texels tall across
// the wall and 10 rows long along it, with a one-texel dark outline, between two dashed rails
// that run along the top and bottom edges of the walls and show the corridor's depth.
#include <algorithm>
#include <string_view>

#include "art/credits/credits_art.h"
#include "art/credits/pixel_font.h"

namespace art {

namespace {

constexpr std::string_view kGreetings =
    "GREETINGS TO ALL WHO WAIT FOR THE RETRACE * TO EVERY HAND THAT TRACKS A TUNE ROW BY ROW * "
    "TO THE NIGHT OWLS WHO COUNT CYCLES * TO THE KEEPERS OF OLD MACHINES * AND TO YOU, STILL "
    "WATCHING";

constexpr int kScale = 2;        // texels and rows per font pixel
constexpr int kLetterGap = 4;    // rows between letters
constexpr int kGlyphTop = 1;     // texel of a letter's top row; letters take texels 1..14
constexpr int kRailPeriod = 48;  // rows per dash of the rails
constexpr int kRailDash = 34;

constexpr uint8_t kOutline = 1;
constexpr uint8_t kRail = 2;
constexpr uint8_t kShadow = 3;
constexpr uint8_t kHighlight = 7;

// Font pixel covering texel (row, texel) of the letter set at `row0`, or false.
struct Letters {
    std::string_view text;
    int first_row;

    bool inked(int row, int texel) const {
        int along = row - first_row;
        if (along < 0) return false;
        int advance = credits_font::kGlyphWidth * kScale + kLetterGap;
        int index = along / advance, within = along % advance;
        if (index >= int(text.size()) || within >= credits_font::kGlyphWidth * kScale) return false;
        int gy = texel - kGlyphTop;
        if (gy < 0) return false;
        return credits_font::pixel(text[size_t(index)], within / kScale, gy / kScale);
    }
};

// Body tone by height in the letter: light at the top, darker toward the bottom.
uint8_t body_tone(int texel) {
    static constexpr uint8_t kTones[14] = {6, 6, 6, 6, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4};
    return kTones[std::clamp(texel - kGlyphTop, 0, 13)];
}

uint8_t letter_texel(const Letters& letters, int row, int texel) {
    auto inked = [&](int r, int t) { return t >= 0 && t < kBannerTexels && letters.inked(r, t); };
    if (inked(row, texel)) {
        if (!inked(row - 1, texel) || !inked(row, texel - 1)) return kHighlight;
        if (!inked(row + 1, texel) || !inked(row, texel + 1)) return kShadow;
        return body_tone(texel);
    }
    for (int dr = -1; dr <= 1; ++dr)
        for (int dt = -1; dt <= 1; ++dt)
            if (inked(row + dr, texel + dt)) return kOutline;
    return 0;
}

bool on_rail(int row, int texel) {
    if (texel != 0 && texel != kBannerTexels - 1) return false;
    if (row < kBannerFirstText || row > kBannerLastText) return false;
    return (row - kBannerFirstText) % kRailPeriod < kRailDash;
}

}  // namespace

std::vector<uint8_t> make_greetings_banner() {
    int length = credits_font::text_width(kGreetings, kScale, kLetterGap);
    int span = kBannerLastText - kBannerFirstText + 1;
    // Centred in the text rows, starting a little in so that the rails lead the way.
    Letters letters{kGreetings, kBannerFirstText + std::max(0, (span - length) / 2)};
    std::vector<uint8_t> banner(size_t(kBannerRows) * kBannerTexels, 0);
    for (int row = kBannerFirstText; row <= kBannerLastText; ++row)
        for (int texel = 0; texel < kBannerTexels; ++texel) {
            uint8_t v = letter_texel(letters, row, texel);
            if (v == 0 && on_rail(row, texel)) v = kRail;
            banner[size_t(row) * kBannerTexels + size_t(texel)] = v;
        }
    return banner;
}

void check_greetings_banner(const std::vector<uint8_t>& banner, RuleReport& report) {
    const char* name = "greetings_banner";
    if (banner.size() != size_t(kBannerRows) * kBannerTexels) {
        report.fail(name, "%zu bytes, not 2928 rows of 16 texels", banner.size());
        return;
    }
    if (credits_font::text_width(kGreetings, kScale, kLetterGap) >
        kBannerLastText - kBannerFirstText + 1)
        report.fail(name, "the greetings do not fit between rows 130 and 2921");
    for (char c : kGreetings)
        if (!credits_font::has_glyph(c)) report.fail(name, "no glyph for '%c'", c);
    int inked = 0;
    for (int row = 0; row < kBannerRows; ++row)
        for (int texel = 0; texel < kBannerTexels; ++texel) {
            uint8_t v = banner[size_t(row) * kBannerTexels + size_t(texel)];
            if (v > 7) report.fail(name, "texel %d of row %d is %u, above 7", texel, row, v);
            bool blank_row = row < kBannerFirstText || row > kBannerLastText;
            if (blank_row && v != 0) report.fail(name, "row %d must be blank", row);
            inked += v >= kShadow;
        }
    if (inked < 5000) report.fail(name, "only %d letter texels: the banner looks empty", inked);
}

Palette corridor_preview_palette() {
    static constexpr Rgb6 kBase[8] = {{0, 0, 0},    {16, 0, 24},  {24, 12, 32}, {24, 16, 36},
                                      {24, 20, 40}, {24, 24, 44}, {28, 32, 48}, {36, 40, 52}};
    Palette p;
    for (int i = 0; i < 8; ++i) p[i] = kBase[i];
    return p;
}

}  // namespace art
