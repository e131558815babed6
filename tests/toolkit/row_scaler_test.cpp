#include "toolkit/row_scaler.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/case_name.h"

namespace toolkit {
namespace {

// The source offsets a row of w units reads: run once over the low bytes of the offsets and
// once over the high bytes.
std::vector<uint16_t> source_offsets(uint16_t source_width, uint16_t w) {
    std::vector<uint8_t> low(0x10000), high(0x10000), out_low(0x10000), out_high(0x10000);
    for (uint32_t i = 0; i < 0x10000; ++i) {
        low[i] = uint8_t(i);
        high[i] = uint8_t(i >> 8);
    }
    ScaleStep step = scale_step(source_width, w);
    EXPECT_EQ(scale_row(Segment::of_buffer(low), 0, Segment::of_buffer(out_low), 0, w, step), w);
    scale_row(Segment::of_buffer(high), 0, Segment::of_buffer(out_high), 0, w, step);
    std::vector<uint16_t> offsets;
    for (uint16_t k = 0; k < w; ++k) offsets.push_back(uint16_t(out_low[k] | out_high[k] << 8));
    return offsets;
}

struct ScaleCase {
    uint16_t source_width, w;
    std::vector<uint16_t> first;  // the first offsets read
    std::vector<uint16_t> last;   // the last ones
};

class RowScalerTest : public testing::TestWithParam<ScaleCase> {};

// Unit k reads k*q + floor(k*f / 65536): the truncated fraction falls behind, never ahead.
TEST_P(RowScalerTest, SourceOffsets) {
    const ScaleCase& c = GetParam();
    std::vector<uint16_t> offsets = source_offsets(c.source_width, c.w);
    ASSERT_EQ(offsets.size(), c.w);
    ScaleStep step = scale_step(c.source_width, c.w);
    uint16_t q = uint16_t(c.source_width / c.w);
    for (uint32_t k = 0; k < c.w; ++k)
        ASSERT_EQ(offsets[k], k * q + ((k * step.fraction) >> 16)) << "unit " << k;
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), offsets.begin()));
    EXPECT_TRUE(std::equal(c.last.rbegin(), c.last.rend(), offsets.rbegin()));
}

INSTANTIATE_TEST_SUITE_P(
    Widths, RowScalerTest,
    testing::Values(ScaleCase{320, 320, {0, 1, 2, 3}, {318, 319}},
                    ScaleCase{320, 160, {0, 2, 4, 6}, {316, 318}},
                    ScaleCase{320, 200, {0, 1, 3, 4, 6, 7, 9, 11, 12, 14}, {315, 316, 318}},
                    ScaleCase{320, 3, {0, 106, 213}, {}},
                    ScaleCase{240, 300, {0, 0, 1, 2, 3, 3, 4, 5}, {238, 239}},
                    ScaleCase{320, 1, {0}, {}}),
    support::CaseName{});

TEST(RowScaler, MagnifyingStepHasMinusOne) {
    ScaleStep step = scale_step(240, 300);
    EXPECT_EQ(step.integer_minus_one, -1);
    EXPECT_EQ(step.fraction, 52428);
    EXPECT_EQ(scale_step(320, 200).fraction, 39321);
}

TEST(RowScaler, ShadedRowAddsTheShadeInEightBits) {
    std::vector<uint8_t> source{10, 20, 250, 40}, out(8, 0);
    EXPECT_EQ(scale_row_shaded(Segment::of_buffer(source), 0, Segment::of_buffer(out), 2, 4,
                               scale_step(4, 4), 32),
              6);
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 0, 42, 52, 26, 72, 0, 0}));
}

TEST(RowScaler, WritesOnlyItsRowAndReturnsTheEnd) {
    std::vector<uint8_t> source(0x10000, 5), out(0x10000, 0);
    EXPECT_EQ(scale_row(Segment::of_buffer(source), 100, Segment::of_buffer(out), 1000, 200,
                        scale_step(320, 200)),
              1200);
    EXPECT_EQ(out[999], 0);
    EXPECT_EQ(out[1000], 5);
    EXPECT_EQ(out[1199], 5);
    EXPECT_EQ(out[1200], 0);
}

}  // namespace
}  // namespace toolkit
