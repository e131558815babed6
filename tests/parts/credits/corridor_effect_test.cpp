#include "parts/credits/corridor_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/credits.h"
#include "support/case_name.h"
#include "support/part_harness.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"

namespace parts::credits {
namespace {

std::vector<uint8_t> banner_bytes() {
    std::vector<uint8_t> bytes(0x10000, 0);
    uint16_t end = toolkit::rle_unpack(toolkit::RleStream::of(art::credits::greetings_banner()),
                                       toolkit::Segment::of_buffer(bytes), 0);
    EXPECT_EQ(end, CorridorEffect::kBannerBytes);
    bytes.resize(CorridorEffect::kBannerBytes);
    return bytes;
}

class CorridorTest : public testing::Test {
  protected:
    CorridorTest() { block_ = h.add_shared_block(runtime::SharedBlock::a); }

    // After the set-up: texel k of every banner row holds k / 2, so a pixel's low three bits
    // tell which pair of texels it shows.
    void number_the_texels() {
        for (uint32_t i = 0; i < 64000; ++i)
            h.machine().memory().write8(block_, uint16_t(i), uint8_t((i & 15) >> 1));
    }
    bool screen_is_black() {
        h.keep_frames(1);
        const pc::Frame f = h.screen();
        for (uint8_t v : f.rgb)
            if (v) return false;
        return true;
    }

    support::PartHarness h;
    CorridorEffect corridor{h.shared_blocks()};
    uint16_t block_ = 0;
};

TEST_F(CorridorTest, SetUpDrawsNothingAndLoadsThirtyShadesOfTheBaseColours) {
    h.machine().write8(0xA000, 5000, 77);
    h.call(corridor, 0);
    EXPECT_EQ(h.chained_pixel(200, 15), 0) << "the mode set clears the screen";
    struct Shade {
        int colour;
        uint8_t r, g, b;
    };
    for (Shade s : {Shade{16 + 7, 36, 40, 52}, Shade{16 + 8 + 7, 34, 38, 50},  // x 248 / 256
                    Shade{16 + 8 * 29 + 7, 3, 3, 4}, Shade{16 + 8 * 29 + 1, 1, 0, 2},
                    Shade{16 + 8 * 12, 0, 0, 0}}) {
        auto c = h.dac(uint8_t(s.colour));
        EXPECT_EQ(c.r, s.r) << s.colour;
        EXPECT_EQ(c.g, s.g) << s.colour;
        EXPECT_EQ(c.b, s.b) << s.colour;
    }
    std::vector<uint8_t> block(64000);
    for (uint32_t i = 0; i < block.size(); ++i)
        block[i] = h.machine().memory().read8(block_, uint16_t(i));
    std::vector<uint8_t> banner = banner_bytes();
    EXPECT_TRUE(std::equal(banner.begin(), banner.end(), block.begin()));
    EXPECT_TRUE(std::all_of(block.begin() + long(banner.size()), block.end(), [](uint8_t v) {
        return v == 0;
    })) << "rows 2928..3999 read the zeros the block holds at load";
}

struct ColumnCase {
    uint16_t j;
    uint16_t top, height;
    uint16_t first_texel;  // of the row, where the column's top pixel starts
    uint16_t accumulator;
    uint16_t step_fraction;  // texels per pixel
};

class CorridorColumnTest : public testing::TestWithParam<ColumnCase> {};

TEST_P(CorridorColumnTest, HeightCutAndStepOfTheColumn) {
    const ColumnCase& c = GetParam();
    const uint16_t t = 200, row = uint16_t(1600 / (320 - 2 * c.j) + t - 20);
    WallColumn w = corridor_column(c.j, uint16_t(t - 20));
    EXPECT_EQ(w.top, c.top);
    EXPECT_EQ(w.height, c.height);
    EXPECT_EQ(w.source, row * 16 + c.first_texel);
    EXPECT_EQ(w.accumulator, c.accumulator);
    EXPECT_EQ(w.step_integer, 0);
    EXPECT_EQ(w.step_fraction, c.step_fraction);
    EXPECT_EQ(w.base, 16 + 8 * (c.j / 5));
    EXPECT_EQ(w.mirror_distance, 319 - 2 * c.j);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, CorridorColumnTest,
    testing::Values(
        // s = 320: q = 96 cuts 48/256 of the column above the screen, texels 3 onward.
        ColumnCase{0, 0, 200, 3, 0, 3276},
        // s = 202: q = 2, one 256th: just past texel 0.
        ColumnCase{59, 0, 200, 0, 0x1000, 5190},
        // s = 200 fills the screen's height; s = 22 stands in rows 89..110.
        ColumnCase{60, 0, 200, 0, 0, 5242}, ColumnCase{149, 89, 22, 0, 0, 47662}),
    support::CaseName{});

TEST_F(CorridorTest, ColumnsShowTheirBannerRowMirroredAndShadedByDepth) {
    h.call(corridor, 0);
    number_the_texels();
    h.call(corridor, 500);
    // Column 60 (s = 200) spreads its row's 16 texels over the 200 screen rows.
    for (auto [y, texel] : {std::pair{0, 0}, {6, 0}, {13, 1}, {101, 8}, {199, 15}}) {
        EXPECT_EQ(h.chained_pixel(60, y), (16 + 8 * 12) | (texel >> 1)) << "row " << y;
        EXPECT_EQ(h.chained_pixel(259, y), h.chained_pixel(60, y)) << "mirror, row " << y;
    }
    // The nearest column starts 3 texels in; the farthest is 22 rows tall from row 89.
    EXPECT_EQ(h.chained_pixel(0, 0), 16 | (3 >> 1));
    EXPECT_EQ(h.chained_pixel(149, 88), 0);
    EXPECT_EQ(h.chained_pixel(149, 89), 248 | 0);
    EXPECT_EQ(h.chained_pixel(149, 110), 248 | (15 >> 1));
    EXPECT_EQ(h.chained_pixel(149, 111), 0);
    EXPECT_EQ(h.chained_pixel(170, 110), 248 | (15 >> 1));
    for (int x = 150; x < 170; ++x)
        for (int y = 0; y < 200; y += 7) ASSERT_EQ(h.chained_pixel(x, y), 0) << x << ", " << y;
}

// At the window's first tick the near columns look past the banner's start (row 3999) and the
// far ones at its blank rows; at its last every column is past the banner's end.
TEST_F(CorridorTest, TheCorridorIsEmptyAtBothEndsOfTheWindow) {
    h.call(corridor, 0);
    h.call(corridor, 0);
    EXPECT_TRUE(screen_is_black());
    h.call(corridor, 2987);
    EXPECT_TRUE(screen_is_black());
    h.call(corridor, 1400);
    EXPECT_FALSE(screen_is_black()) << "the greetings are under way";
}

}  // namespace
}  // namespace parts::credits
