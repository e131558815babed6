#include "parts/credits/credits_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/credits.h"
#include "parts/credits/scale_row_or.h"
#include "support/case_name.h"
#include "support/part_harness.h"
#include "toolkit/palette.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"

namespace parts::credits {
namespace {

std::vector<uint8_t> unpacked(std::span<const uint8_t> stream, size_t size) {
    std::vector<uint8_t> bytes(0x10000, 0);
    uint16_t end =
        toolkit::rle_unpack(toolkit::RleStream::of(stream), toolkit::Segment::of_buffer(bytes), 0);
    EXPECT_EQ(end, uint16_t(size));
    bytes.resize(size);
    return bytes;
}

class CreditsTest : public testing::Test {
  protected:
    CreditsTest() {
        picture_block_ = h.add_shared_block(runtime::SharedBlock::a);
        text_block_ = h.add_shared_block(runtime::SharedBlock::b);
        h.call(credits, 0);  // the set-up alone
    }

    uint8_t picture(int x, int y) const { return picture_[size_t(y) * 320 + size_t(x)]; }
    // Screen row y shows picture row `row` in every pixel.
    bool shows_picture_row(int y, int row) const {
        for (int x = 0; x < 320; ++x)
            if (h.chained_pixel(x, y) != picture(x, row)) return false;
        return true;
    }
    bool shows_picture() const {
        for (int y = 0; y < 200; ++y)
            if (!shows_picture_row(y, y)) return false;
        return true;
    }
    void write_text(uint16_t offset, uint8_t v) {
        h.machine().memory().write8(text_block_, offset, v);
    }
    uint8_t block_byte(uint16_t segment, uint16_t offset) {
        return h.machine().memory().read8(segment, offset);
    }

    support::PartHarness h;
    CreditsEffect credits{h.shared_blocks()};
    uint16_t picture_block_ = 0, text_block_ = 0;
    std::vector<uint8_t> picture_ =
        unpacked(art::credits::credits_picture(), art::credits::kCreditsPictureSize);
};

TEST_F(CreditsTest, SetUpFillsBothBlocksAndLoadsThePalette) {
    for (uint32_t i = 0; i < 64000; ++i)
        ASSERT_EQ(block_byte(picture_block_, uint16_t(i)), picture_[i]) << i;
    // The row routine from byte 0, zeros to byte 3935, the text from 3936 to the block's end.
    const auto& routine = scale_row_or_image();
    for (uint16_t i = 0; i < routine.size(); ++i) ASSERT_EQ(block_byte(text_block_, i), routine[i]);
    EXPECT_EQ(block_byte(text_block_, 3200), 0xCB) << "the far return after unit 319";
    for (uint16_t i = uint16_t(routine.size()); i < CreditsEffect::kTextOffset; ++i)
        ASSERT_EQ(block_byte(text_block_, i), 0) << i;
    auto text = unpacked(art::credits::credits_text(), art::credits::kCreditsTextSize);
    EXPECT_EQ(CreditsEffect::kTextOffset + text.size(), 0x10000u);
    for (size_t i = 0; i < text.size(); ++i)
        ASSERT_EQ(block_byte(text_block_, uint16_t(CreditsEffect::kTextOffset + i)), text[i]) << i;

    auto dac = h.dac_palette();
    std::span<const uint8_t> palette = art::credits::credits_palette();
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), dac.begin()));
    auto mixed = h.dac(0x4F);  // picture 4 and text 15: (67, 28, 83) scaled by 63 / 83
    EXPECT_EQ(mixed.r, 51);
    EXPECT_EQ(mixed.g, 21);
    EXPECT_EQ(mixed.b, 63);
}

struct DropCase {
    uint16_t t;
    std::vector<std::pair<int, int>> rows;  // screen row, the picture row it shows
    std::vector<int> cleared;               // rows set to 0
};

class CreditsDropInTest : public CreditsTest, public testing::WithParamInterface<DropCase> {};

TEST_P(CreditsDropInTest, BandOfRowsSquashesTheWholePicture) {
    for (uint16_t i = 0; i < 64000; ++i) h.machine().write8(0xA000, i, 0xEE);
    h.call(credits, GetParam().t);
    for (auto [y, row] : GetParam().rows) EXPECT_TRUE(shows_picture_row(y, row)) << "row " << y;
    for (int y : GetParam().cleared) EXPECT_EQ(h.chained_pixel(7, y), 0) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, CreditsDropInTest,
    testing::Values(DropCase{0, {{2, 0}, {3, 100}}, {0, 1}},
                    DropCase{49, {{100, 0}, {101, 2}, {150, 100}, {199, 198}}, {84, 99}},
                    DropCase{50, {{98, 0}, {199, 198}}, {82, 97}},
                    DropCase{99, {{0, 0}, {1, 1}, {100, 100}, {199, 199}}, {}}),
    support::CaseName{});

TEST(TextStep, OneHundredSixtyTexelsOverWPlusOnePixels) {
    EXPECT_EQ(text_step(160, 320).integer, 0);
    EXPECT_EQ(text_step(160, 320).fraction, 32665);
    EXPECT_EQ(text_step(160, 106).integer, 1);
    EXPECT_EQ(text_step(160, 106).fraction, 32461);
}

// Row 0 is 320 pixels wide and row 100 the waist's 107, used as 106 from column 107. The text
// row each shows comes from the script at the row's phase; here every text row holds texel
// value i & 15 at texel i.
TEST_F(CreditsTest, ScrollerOrsTheScaledTextRowIntoThePicture) {
    for (uint32_t i = CreditsEffect::kTextOffset; i < 0x10000; ++i)
        write_text(uint16_t(i), uint8_t(((i - CreditsEffect::kTextOffset) % 160) & 15));
    h.call(credits, 100);
    for (auto [x, texel] : {std::pair{0, 0}, {1, 0}, {2, 1}, {319, 159}})
        EXPECT_EQ(h.chained_pixel(x, 0), picture(x, 0) | (texel & 15)) << "x " << x;
    // Row 100: pixel x0 + i shows texel i + floor((8000h + i x 32461) / 65536).
    EXPECT_EQ(h.chained_pixel(106, 100), picture(106, 100));
    EXPECT_EQ(h.chained_pixel(107, 100), picture(107, 100) | 0);
    EXPECT_EQ(h.chained_pixel(108, 100), picture(108, 100) | 1);
    EXPECT_EQ(h.chained_pixel(212, 100), picture(212, 100) | (157 & 15));
    EXPECT_EQ(h.chained_pixel(213, 100), picture(213, 100));
}

// A first frame past the drop-in's ticks still puts the whole picture up; at the scroller's
// first tick every row shows a blank script entry, so nothing else is drawn.
TEST_F(CreditsTest, FirstScrollerFrameAfterAnOvertakenDropInShowsThePicture) {
    h.call(credits, 100);
    EXPECT_TRUE(shows_picture());
}

TEST_F(CreditsTest, FinalPhaseRestoresThePictureAndFadesThePalette) {
    h.call(credits, 700);  // text on the screen
    EXPECT_FALSE(shows_picture());
    std::span<const uint8_t> palette = art::credits::credits_palette();
    for (auto [t, f] : {std::pair<uint16_t, uint8_t>{1108, 255}, {1170, 131}, {1234, 3}}) {
        h.call(credits, t);
        EXPECT_TRUE(shows_picture()) << "tick " << t;
        auto dac = h.dac_palette();
        for (size_t i = 0; i < dac.size(); ++i)
            ASSERT_EQ(dac[i], toolkit::fade_value(palette[i], f)) << "tick " << t << " byte " << i;
    }
}

}  // namespace
}  // namespace parts::credits
