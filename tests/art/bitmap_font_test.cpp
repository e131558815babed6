#include "art/bitmap_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

bool has_ink(const art::BitmapGlyph& g) {
    return std::any_of(g.pixels.begin(), g.pixels.end(), [](uint8_t v) { return v != 0; });
}

TEST(BitmapFont, BannerGlyphsAreOutlinedAndBevelled) {
    auto font = art::make_banner_font();
    EXPECT_EQ(font.height(), 16);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        const auto& g = font.glyph(c);
        ASSERT_EQ(g.pixels.size(), size_t(g.width * 16)) << c;
        ASSERT_TRUE(has_ink(g)) << c;
        bool tones[8] = {};
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < g.width; ++x) {
                uint8_t v = g.pixels[size_t(y * g.width + x)];
                ASSERT_LE(v, 7) << c;
                tones[v] = true;
                // The outline closes every letter off from the clear background.
                if (v == 0 || v == 7) continue;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = x + dx, ny = y + dy;
                    bool inside = nx >= 0 && ny >= 0 && nx < g.width && ny < 16;
                    ASSERT_TRUE(inside && g.pixels[size_t(ny * g.width + nx)] != 0)
                        << c << " at " << x << "," << y;
                }
            }
        EXPECT_TRUE(tones[1] && tones[6] && tones[7]) << c << " lacks its bevel or outline";
    }
}

TEST(BitmapFont, TextFontDrawsInTheCallersColours) {
    auto font = art::make_text_font();
    EXPECT_EQ(font.height(), 8);
    art::IndexedImage img(64, 10, 0);
    const uint8_t colours[] = {40, 41};
    int end = font.draw(img, "HI", 2, 1, colours);
    EXPECT_EQ(end - 2, font.text_width("HI"));
    // H's left stem in the face colour, its shadow one pixel right and down.
    EXPECT_EQ(img.at(2, 1), 40);
    EXPECT_EQ(img.at(2, 7), 40);
    EXPECT_EQ(img.at(3, 8), 41);
    EXPECT_EQ(font.glyph('h').width, font.glyph('H').width);
    EXPECT_FALSE(has_ink(font.glyph(' ')));
}

}  // namespace
