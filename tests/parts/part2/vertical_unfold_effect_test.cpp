#include "parts/part2/vertical_unfold_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/part2_art.h"
#include "support/case_name.h"
#include "support/part_harness.h"
#include "support/unpacked_art.h"

namespace parts::part2 {
namespace {

constexpr int kWidth = 180;
constexpr int kRows = 400;
constexpr int kLeft = 68;  // screen column of the picture's column 0

// The unfolding picture as the two streams give it.
struct UnfoldPicture {
    std::vector<uint8_t> palette;
    std::vector<uint8_t> pixels;  // 180 x 400
    uint8_t at(int x, int y) const { return pixels[size_t(y) * kWidth + x]; }
};

UnfoldPicture unfold_picture() {
    const std::vector<uint8_t> upper = support::unpacked(art::part2::unfold_picture_block1());
    const std::vector<uint8_t> lower = support::unpacked(art::part2::unfold_picture_block2());
    UnfoldPicture p;
    p.palette.assign(upper.begin(), upper.begin() + 768);
    p.pixels.assign(upper.begin() + 768, upper.begin() + 768 + 36000);
    p.pixels.insert(p.pixels.end(), lower.begin(), lower.begin() + 36000);
    return p;
}

class VerticalUnfoldTest : public testing::Test {
  protected:
    VerticalUnfoldTest() { h.add_shared_block(runtime::SharedBlock::a); }

    // Screen row y shows picture row s at columns 68..247.
    bool row_shows(int y, int s) const {
        for (int x = 0; x < kWidth; ++x)
            if (h.planar_pixel(0, kLeft + x, y) != picture.at(x, s)) return false;
        return true;
    }
    bool row_black(int y) const {
        for (int x = 0; x < 320; ++x)
            if (h.planar_pixel(0, x, y) != 0) return false;
        return true;
    }
    std::array<uint8_t, 768> faded(uint16_t b) const {
        std::array<uint8_t, 768> out{};
        for (size_t j = 0; j < out.size(); ++j) out[j] = uint8_t((picture.palette[j] * b) >> 8);
        return out;
    }

    support::PartHarness h;
    VerticalUnfoldEffect unfold{h.shared_blocks()};
    const UnfoldPicture picture = unfold_picture();
};

TEST_F(VerticalUnfoldTest, SetUpKeepsThePictureBelowABlackScreen) {
    h.call(unfold, 0);
    EXPECT_EQ(h.vga().crtc().reg(0x09), 0x40);
    EXPECT_EQ(h.vga().graphics().write_mode(), 1);
    EXPECT_EQ(h.vga().sequencer().map_mask(), 0x0F);
    EXPECT_EQ(h.dac_palette(), faded(0));
    for (int y = 0; y < kRows; ++y) ASSERT_TRUE(row_black(y)) << y;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t want = x < kWidth ? picture.at(x, y) : 0;
            ASSERT_EQ(h.planar_pixel(VerticalUnfoldEffect::kPictureOffset, x, y), want)
                << x << ", " << y;
        }
    for (int j = 0; j < 768; ++j)
        ASSERT_EQ(h.machine().memory().read8(h.shared_blocks().shared_block_a(), uint16_t(j)),
                  picture.palette[j]);
}

struct BandCase {
    uint16_t t;
    uint16_t brightness;
    std::vector<std::pair<int, int>> rows;  // screen row, picture row
    std::vector<int> black_rows;
};

class VerticalUnfoldBandTest : public VerticalUnfoldTest,
                               public testing::WithParamInterface<BandCase> {};

TEST_P(VerticalUnfoldBandTest, SqueezesTheWholePictureIntoTheBand) {
    const BandCase& c = GetParam();
    h.call(unfold, 0);
    h.call(unfold, c.t);
    EXPECT_EQ(h.dac_palette(), faded(c.brightness));
    for (auto [y, s] : c.rows) EXPECT_TRUE(row_shows(y, s)) << "row " << y << " picture " << s;
    for (int y : c.black_rows) EXPECT_TRUE(row_black(y)) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, VerticalUnfoldBandTest,
    testing::Values(
        BandCase{1, 3, {{198, 0}, {199, 100}, {200, 200}, {201, 300}}, {0, 197, 202, 399}},
        BandCase{50, 128, {{100, 0}, {101, 2}, {299, 398}}, {99, 300}},
        BandCase{149, 255, {{0, 0}, {1, 1}, {200, 200}, {399, 399}}, {}}),
    support::CaseName{});

TEST_F(VerticalUnfoldTest, TheFullBandShowsEveryRowInPlace) {
    h.call(unfold, 0);
    h.call(unfold, 149);
    for (int y = 0; y < kRows; ++y) ASSERT_TRUE(row_shows(y, y)) << y;
}

TEST_F(VerticalUnfoldTest, AnOvertakenTickDrawsTheLastFrameOfTheWindow) {
    for (uint16_t t : {150, 4000}) {
        support::PartHarness late;
        late.add_shared_block(runtime::SharedBlock::a);
        VerticalUnfoldEffect module(late.shared_blocks());
        late.call(module, t);
        h.call(unfold, 149);
        EXPECT_EQ(late.dac_palette(), faded(255)) << t;
        for (int y = 0; y < kRows; y += 7)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(late.planar_pixel(0, x, y), h.planar_pixel(0, x, y)) << t;
    }
}

TEST_F(VerticalUnfoldTest, TheFinalFrameDrawsThePictureWholeAfterAnyFrame) {
    for (uint16_t before : {0, 1, 80, 149}) {
        support::PartHarness run;
        run.add_shared_block(runtime::SharedBlock::a);
        VerticalUnfoldEffect module(run.shared_blocks());
        run.call(module, before);
        run.call(module, 1000);
        EXPECT_EQ(run.dac_palette(), faded(256)) << before;
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < 320; ++x) {
                bool inside = x >= kLeft && x < kLeft + kWidth;
                ASSERT_EQ(run.planar_pixel(0, x, y), inside ? picture.at(x - kLeft, y) : 0)
                    << before << ": " << x << ", " << y;
            }
    }
}

}  // namespace
}  // namespace parts::part2
