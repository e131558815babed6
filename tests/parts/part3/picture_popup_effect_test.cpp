#include "parts/part3/picture_popup_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/part3.h"
#include "support/part_harness.h"
#include "support/unpacked_art.h"
#include "toolkit/pbm_reader.h"

namespace parts::part3 {
namespace {

constexpr int kLeft = 32, kWidth = 256;

TEST(PopupArc, HalfSineOf200) {
    struct Case {
        uint16_t i;
        int16_t h;
    };
    for (Case c : {Case{0, 0}, Case{1, 3}, Case{85, 199}, Case{86, 200}, Case{90, 200},
                   Case{94, 200}, Case{95, 199}, Case{99, 198}, Case{180, 0}})
        EXPECT_EQ(PicturePopupEffect::popup_arc(c.i), c.h) << c.i;
}

TEST(PopupPictureFile, TheReaderFillsExactly64000BytesAndTheWholeDac) {
    support::PartHarness h;
    auto file = art::part3::popup_picture();
    ASSERT_GT(file.size(), 824u);
    EXPECT_EQ(std::string(file.begin() + 40, file.begin() + 44), "CMAP");
    EXPECT_EQ(std::string(file.begin() + 816, file.begin() + 820), "BODY");
    // Read over two different fills: where the blocks agree the reader wrote.
    std::vector<uint8_t> block(0x10000, 0xEE);
    toolkit::load_pbm_picture(h.machine(), file, toolkit::Segment::of_buffer(block));
    std::vector<uint8_t> first = block;
    std::fill(block.begin(), block.end(), uint8_t(0x11));
    toolkit::load_pbm_picture(h.machine(), file, toolkit::Segment::of_buffer(block));
    size_t written = 0;
    while (written < block.size() && block[written] == first[written]) ++written;
    EXPECT_EQ(written, 64000u);
    for (int c = 0; c < 256; ++c) {
        pc::vga::DacColour want{uint8_t(file[48 + 3 * c] >> 2), uint8_t(file[49 + 3 * c] >> 2),
                                uint8_t(file[50 + 3 * c] >> 2)};
        ASSERT_EQ(h.dac(uint8_t(c)), want) << "colour " << c;
    }
    EXPECT_EQ(h.dac(0), (pc::vga::DacColour{0, 0, 0}));
}

class PicturePopupTest : public testing::Test {
  protected:
    PicturePopupTest() { h.add_shared_block(runtime::SharedBlock::a); }
    bool row_shows(int y, int s) const {
        for (int x = 0; x < kWidth; ++x)
            if (h.chained_pixel(kLeft + x, y) != picture[size_t(s) * kWidth + size_t(x)])
                return false;
        return true;
    }
    bool row_black(int y, int from = 0, int to = 320) const {
        for (int x = from; x < to; ++x)
            if (h.chained_pixel(x, y) != 0) return false;
        return true;
    }
    // Video memory row y from x 32 (rows past 199 lie below the screen): picture row 0, or clear.
    bool memory_row_is(int y, const uint8_t* expected) const {
        for (int x = 0; x < kWidth; ++x)
            if (h.chained_pixel(kLeft + x, y) != (expected ? expected[x] : 0)) return false;
        return true;
    }
    support::PartHarness h;
    PicturePopupEffect popup{h.shared_blocks()};
    // The picture as the reader decodes it, for comparison.
    std::vector<uint8_t> picture = support::pbm_pixels(art::part3::popup_picture());
};

TEST_F(PicturePopupTest, TheSetUpLoadsThePicturesColourMap) {
    h.call(popup, 0);
    auto file = art::part3::popup_picture();
    for (int c : {0, 1, 100, 255})
        EXPECT_EQ(h.dac(uint8_t(c)), (pc::vga::DacColour{uint8_t(file[48 + 3 * c] >> 2),
                                                         uint8_t(file[49 + 3 * c] >> 2),
                                                         uint8_t(file[50 + 3 * c] >> 2)}));
    EXPECT_EQ(h.dac(0), (pc::vga::DacColour{0, 0, 0}));
}

TEST_F(PicturePopupTest, AtTickZeroTheLineLiesBelowTheScreen) {
    h.call(popup, 0);
    for (int y = 0; y < 200; ++y) ASSERT_TRUE(row_black(y)) << y;
    EXPECT_TRUE(memory_row_is(200, picture.data()));
}

TEST_F(PicturePopupTest, TheLineRisesToTheTopAndEachFrameErasesTheLast) {
    h.call(popup, 0);
    h.call(popup, 45);
    EXPECT_TRUE(row_shows(0, 0));
    EXPECT_TRUE(memory_row_is(200, nullptr)) << "the line of t = 0 erased";
    for (int y = 1; y < 200; ++y) ASSERT_TRUE(row_black(y)) << y;
    h.call(popup, 89);  // falling back: row 200 - arc[178] = 193
    EXPECT_TRUE(row_shows(193, 0));
    EXPECT_TRUE(row_black(0));
}

TEST_F(PicturePopupTest, TheOpeningStartsAsTwoRowsAtTheBottom) {
    h.call(popup, 0);
    h.call(popup, 90);  // n = 1: top 197, two lines
    EXPECT_TRUE(row_shows(197, 0));
    EXPECT_TRUE(row_shows(198, 100));
    EXPECT_TRUE(row_black(199, kLeft, kLeft + kWidth));
    for (int y = 200; y <= 202; ++y) EXPECT_TRUE(memory_row_is(y, nullptr)) << y;
}

TEST_F(PicturePopupTest, TheFinishedPictureStandsInRowsTwoTo199) {
    h.call(popup, 0);
    h.call(popup, 139);
    pc::Frame at_139 = h.screen();
    EXPECT_TRUE(row_shows(2, 0));
    EXPECT_TRUE(row_shows(199, 198));
    for (int y = 2; y < 200; ++y) {
        ASSERT_TRUE(row_black(y, 0, kLeft)) << y;
        ASSERT_TRUE(row_black(y, kLeft + kWidth, 320)) << y;
    }
    h.call(popup, 1000);  // the final-frame tick draws the same at once
    EXPECT_EQ(h.screen().rgb, at_139.rgb);
    h.call(popup, 600);  // and so does a tick of an overtaken window
    EXPECT_EQ(h.screen().rgb, at_139.rgb);
}

TEST_F(PicturePopupTest, TheStretchDoesNotWaitForARetrace) {
    h.call(popup, 0);
    h.record_ports();
    h.call(popup, 100);
    h.call(popup, 1000);
    EXPECT_TRUE(h.take_port_writes().empty());
}

}  // namespace
}  // namespace parts::part3
