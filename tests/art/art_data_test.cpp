// The data the part programs link, checked as they will read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "art/part1.h"
#include "art/part2.h"
#include "toolkit/rle.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Unpacked by the parts' own routine, as far as the stream's recorded length takes it.
Bytes unpack(std::span<const uint8_t> stream) {
    Bytes block(65536, 0);
    uint16_t end =
        toolkit::rle_unpack(toolkit::RleStream::of(stream), toolkit::Segment::of_buffer(block), 0);
    return Bytes(block.begin(), block.begin() + end);
}

TEST(Part1Data, ObjectTablesHaveTheirShapes) {
    EXPECT_EQ(art::part1::object_model().size(), 112u * 3);
    EXPECT_EQ(art::part1::object_faces().size(), 106u * 4);
    EXPECT_EQ(art::part1::object_shades().size(), 200u * 112);
    EXPECT_EQ(art::part1::object_palette().size(), 576u);
    EXPECT_EQ(art::part1::ball_track().size(), 200u * 12);
    auto shades = art::part1::object_shades();
    EXPECT_GE(*std::min_element(shades.begin(), shades.end()), 58);
    EXPECT_LE(*std::max_element(shades.begin(), shades.end()), 109);
    auto palette = art::part1::object_palette();
    EXPECT_EQ(Bytes(palette.begin() + 191 * 3, palette.end()), (Bytes{15, 63, 62}));
    EXPECT_EQ(Bytes(palette.begin() + 13 * 3, palette.begin() + 14 * 3), (Bytes{1, 4, 5}));
}

TEST(Part1Data, BallsFollowTheirSinusoids) {
    auto track = art::part1::ball_track();
    // Record 0: ball 0 x = 650 cos(-162 deg), ball 1 y = 525.97 cos(36 deg).
    EXPECT_EQ(track[0], -618);
    EXPECT_EQ(track[4 + 1], 426);
    for (int16_t v : track) EXPECT_LE(std::abs(v), 650);
}

TEST(Part1Data, PicturesUnpackToTheirSizes) {
    EXPECT_EQ(unpack(art::part1::bounce_picture()).size(), art::part1::kBouncePictureSize);
    EXPECT_EQ(unpack(art::part1::parallax_tile()).size(), art::part1::kParallaxTileSize);
    EXPECT_EQ(unpack(art::part1::finale_picture()).size(), art::part1::kFinalePictureSize);
    EXPECT_EQ(art::part1::spin_texture().size(), 200u * 80);
    EXPECT_EQ(art::part1::height_map().size(), 78u * 78);
    EXPECT_EQ(art::part1::title_palette().size(), 768u);
    EXPECT_EQ(art::part1::finale_palette().size(), 768u);
}

TEST(Part1Data, FlipPictureFillsItsBlock) {
    auto block = art::part1::flip_picture();
    ASSERT_EQ(block.size(), 65536u);
    auto pixels = block.subspan(768, 64000);
    EXPECT_LE(*std::max_element(pixels.begin(), pixels.end()), 234);
    auto tail = block.subspan(768 + 64000);
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](uint8_t b) { return b == 0; }));
}

TEST(Part1Data, PictureValuesStayInTheirRanges) {
    auto tile = unpack(art::part1::parallax_tile());
    EXPECT_TRUE(
        std::all_of(tile.begin(), tile.end(), [](uint8_t b) { return b == 0 || b == 255; }));
    auto map = art::part1::height_map();
    EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](uint8_t h) { return h >= 1 && h <= 15; }));
    auto texture = art::part1::spin_texture();
    EXPECT_TRUE(std::all_of(texture.begin(), texture.end(),
                            [](uint8_t c) { return (c >= 1 && c <= 6) || c == 255; }));
    auto bounce = unpack(art::part1::bounce_picture());
    EXPECT_TRUE(std::all_of(bounce.begin() + 768, bounce.end(), [](uint8_t c) { return c <= 25; }));
}

TEST(Part1Data, BounceCentreFallsInAndOut) {
    auto c = art::part1::bounce_centre();
    ASSERT_EQ(c.size(), 1150u);
    EXPECT_EQ(c[0], -125);
    EXPECT_EQ(c[253], 128);
    EXPECT_EQ(c[261], 130);
    EXPECT_EQ(c[385], 25);
    EXPECT_EQ(c[1000], 125);
    EXPECT_EQ(c[1149], 274);
    for (int s = 500; s < 1000; ++s) EXPECT_EQ(c[size_t(s)], c[size_t(250 + (s - 250) % 250)]);
}

TEST(FinaleData, LowNibbleIsTheFigurePicture) {
    auto finale = unpack(art::part1::finale_picture());
    auto block = art::part2::figure_picture();
    ASSERT_EQ(block.size(), 65536u);
    ASSERT_EQ(finale.size(), 64000u);
    for (size_t i = 0; i < 64000; ++i) {
        ASSERT_EQ(finale[i] & 15, block[768 + i]) << "pixel " << i;
        ASSERT_GE(finale[i] >> 4, 1) << "pixel " << i;
    }
    // Part two's star overwrites this corner; it holds nothing of the figure.
    for (int y = 0; y <= 187; ++y)
        for (int x = 0; x <= 203; ++x) ASSERT_EQ(block[768 + size_t(y) * 320 + size_t(x)], 0);
    auto a = art::part1::finale_palette();
    auto b = art::part2::high_nibble_palette();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end()));
    for (int k = 0; k < 256; ++k)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(a[size_t(k * 3 + c)], a[size_t((k & 0xF0) * 3 + c)]);
}

}  // namespace
