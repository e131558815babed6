#include "toolkit/textured_triangle.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit {
namespace {

// A texture whose texel is its column (kByColumn) or its row (kByRow), 200 columns wide.
constexpr int kWidth = 200;

class TexturedTest : public testing::Test {
  protected:
    TexturedTest() {
        for (int v = 0; v < 80; ++v)
            for (int u = 0; u < kWidth; ++u) {
                by_column_[size_t(v * kWidth + u)] = uint8_t(u);
                by_row_[size_t(v * kWidth + u)] = uint8_t(v);
            }
        for (int v = 0; v < 200; ++v) rows_[size_t(v)] = uint16_t(v * kWidth);
    }
    TextureView columns() const { return {by_column_, rows_}; }
    TextureView rows() const { return {by_row_, rows_}; }
    Segment target() { return Segment::of_buffer(frame); }
    uint8_t at(int x, int y) const { return frame[size_t(y * 320 + x)]; }
    int row_length(int y) const {
        int n = 0;
        for (int x = 0; x < 320; ++x) n += at(x, y) != 0xEE;
        return n;
    }

    std::vector<uint8_t> frame = std::vector<uint8_t>(0x10000, 0xEE);
    std::vector<uint8_t> by_column_ = std::vector<uint8_t>(kWidth * 80);
    std::vector<uint8_t> by_row_ = std::vector<uint8_t>(kWidth * 80);
    std::vector<uint16_t> rows_ = std::vector<uint16_t>(200);
};

TEST(TexelSteps, EdgeStepsComplementNegativeMagnitudes) {
    EXPECT_EQ(texel_edge_step(-199, 199), (TexelStep{0xFFFE, 0xFFFF}));
    EXPECT_EQ(texel_edge_step(199, 199), (TexelStep{1, 0}));
    EXPECT_EQ(texel_edge_step(79, 80), (TexelStep{0, 0xFCCC}));
    EXPECT_EQ(texel_edge_step(-3, 2), (TexelStep{0xFFFE, 0x7FFF}));
    EXPECT_EQ(texel_step_magnitude(199, 200), (TexelStep{0, 0xFEB8}));
    EXPECT_EQ(texel_step_magnitude(-199, 200), (TexelStep{0, 0xFEB8}));
}

TEST_F(TexturedTest, SpanSpreadsTheDifferenceOverThePixelCount) {
    fill_textured_span(target(), 320 * 4, 60, 259, 0, 0, 199, 0, columns());
    for (int k = 0; k < 200; ++k) ASSERT_EQ(at(60 + k, 4), (0x8000 + k * 0xFEB8) >> 16) << k;
    EXPECT_EQ(at(259, 4), 198);
    EXPECT_EQ(at(59, 4), 0xEE);
    EXPECT_EQ(at(260, 4), 0xEE);
}

TEST_F(TexturedTest, NegativeSpanStepsAreSubtractedExactly) {
    // The short edge on the left: the span starts from its end, u falling from 199.
    fill_textured_span(target(), 0, 259, 60, 0, 0, 199, 0, columns());
    for (int k = 0; k < 200; ++k)
        ASSERT_EQ(at(60 + k, 0), (199 * 65536 + 0x8000 - k * 0xFEB8) >> 16) << k;
    EXPECT_EQ(at(60, 0), 199);
    EXPECT_EQ(at(259, 0), 1);
}

TEST_F(TexturedTest, OnePixelSpanShowsTheLeftEnd) {
    fill_textured_span(target(), 320, 7, 7, 33, 0, 150, 0, columns());
    EXPECT_EQ(at(7, 1), 33);
    EXPECT_EQ(row_length(1), 1);
}

TEST_F(TexturedTest, UnrotatedQuadShowsColumns0To198OnItsTopRow) {
    TexturedTriangle first{{{60, 60, 0, 0}, {259, 60, 199, 0}, {259, 139, 199, 79}}};
    TexturedTriangle second{{{60, 60, 0, 0}, {259, 139, 199, 79}, {60, 139, 0, 79}}};
    fill_textured_triangle(target(), first, columns());
    fill_textured_triangle(target(), second, columns());
    for (int k = 0; k < 200; ++k) ASSERT_EQ(at(60 + k, 60), (0x8000 + k * 0xFEB8) >> 16) << k;
    EXPECT_EQ(at(259, 60), 198);
    EXPECT_EQ(at(60, 139), 0);  // the bottom row starts at texture row 79
    for (int y = 60; y <= 139; ++y) ASSERT_EQ(row_length(y), 200) << y;
    EXPECT_EQ(row_length(59), 0);
    EXPECT_EQ(row_length(140), 0);
}

TEST_F(TexturedTest, FlatTopStartsTheLowerEdgeAtTheMiddleVertex) {
    // After the sort (the tie exchanges the first two) the lower edge starts at (10, 20) with
    // row 50; the long edge at (30, 20) with row 5, which the span approaches: 50 - 20 * 45/21.
    TexturedTriangle t{{{10, 20, 0, 50}, {30, 20, 0, 5}, {20, 30, 0, 5}}};
    fill_textured_triangle(target(), t, rows());
    EXPECT_EQ(at(10, 20), 50);
    EXPECT_EQ(at(30, 20), 7);
    EXPECT_EQ(t[0].x, 30);  // sorted in place
    EXPECT_EQ(row_length(19), 0);
    EXPECT_EQ(row_length(30), 1);
    EXPECT_EQ(row_length(31), 0);
}

TEST_F(TexturedTest, FlatBottomDrawsItsLastRowOnce) {
    TexturedTriangle t{{{20, 10, 0, 0}, {10, 20, 0, 0}, {30, 20, 0, 0}}};
    fill_textured_triangle(target(), t, columns());
    EXPECT_EQ(row_length(10), 1);
    EXPECT_EQ(row_length(20), 21);
    EXPECT_EQ(row_length(21), 0);
}

TEST_F(TexturedTest, ThreeVerticesOnOneRowDrawThatRow) {
    // Sorted: the first and the third given vertex become 0 and 1.
    TexturedTriangle t{{{5, 9, 5, 0}, {100, 9, 100, 0}, {15, 9, 15, 0}}};
    fill_textured_triangle(target(), t, columns());
    EXPECT_EQ(row_length(9), 11);
    EXPECT_EQ(at(5, 9), 5);
    EXPECT_EQ(at(15, 9), 14);
}

TEST(TexturedRowTable, ReachesEveryRowOfALongTable) {
    std::vector<uint8_t> texels(384 * 2);
    std::vector<uint16_t> rows(384);
    for (int v = 0; v < 384; ++v) {
        rows[size_t(v)] = uint16_t(v * 2);
        texels[size_t(v * 2 + 1)] = uint8_t(v & 0xFF);
    }
    TextureView texture{texels, rows};
    EXPECT_EQ(texture.texel(1, 383), 383 & 0xFF);
    EXPECT_EQ(texture.texel(1, 384), 0);  // past the table
    EXPECT_EQ(texture.texel(2, 383), 0);  // past the texels
}

}  // namespace
}  // namespace toolkit
