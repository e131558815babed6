#include "toolkit/row_scaler_mirrored.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/case_name.h"

namespace toolkit {
namespace {

// The source offsets a mirrored row of w units reads when it starts at `start`: run once
// over the low bytes of the offsets and once over the high bytes.
std::vector<uint16_t> mirrored_offsets(uint16_t source_width, uint16_t w, uint16_t start) {
    std::vector<uint8_t> low(0x10000), high(0x10000), out_low(0x10000), out_high(0x10000);
    for (uint32_t i = 0; i < 0x10000; ++i) {
        low[i] = uint8_t(i);
        high[i] = uint8_t(i >> 8);
    }
    MirroredScaleStep step = mirrored_scale_step(source_width, w);
    EXPECT_EQ(
        scale_row_mirrored(Segment::of_buffer(low), start, Segment::of_buffer(out_low), 0, w, step),
        w);
    scale_row_mirrored(Segment::of_buffer(high), start, Segment::of_buffer(out_high), 0, w, step);
    std::vector<uint16_t> offsets;
    for (uint16_t k = 0; k < w; ++k) offsets.push_back(uint16_t(out_low[k] | out_high[k] << 8));
    return offsets;
}

struct MirroredCase {
    uint16_t w;
    std::vector<uint16_t> first;  // the first offsets read, from column 319 of a 320-byte row
};

class MirroredRowScalerTest : public testing::TestWithParam<MirroredCase> {};

TEST_P(MirroredRowScalerTest, ReadsRightToLeft) {
    const MirroredCase& c = GetParam();
    std::vector<uint16_t> offsets = mirrored_offsets(320, c.w, 319);
    ASSERT_EQ(offsets.size(), c.w);
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), offsets.begin()));
    MirroredScaleStep step = mirrored_scale_step(320, c.w);
    for (uint32_t p = 0; p < c.w; ++p) {
        // floor(319 - p * step): the borrows are the rounded-up fraction.
        uint32_t borrows = (p * step.fraction + 0xFFFF) >> 16;
        ASSERT_EQ(offsets[p], 319 - p * (step.integer_plus_one - 1) - borrows) << "pixel " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, MirroredRowScalerTest,
                         testing::Values(MirroredCase{320, {319, 318, 317, 316}},
                                         MirroredCase{160, {319, 317, 315}},
                                         MirroredCase{3, {319, 212, 105}},
                                         MirroredCase{122, {319, 316, 313, 311, 308}},
                                         MirroredCase{1, {319}}),
                         support::CaseName{});

// Whatever the width, a row started at column 319 ends inside the row.
TEST(MirroredRowScaler, NeverReadsLeftOfColumnZero) {
    std::vector<uint8_t> row(0x10000, 0), out(0x10000, 0);
    for (int x = 0; x < 320; ++x) row[size_t(0x1000 + x)] = 1;
    for (uint16_t w = 1; w <= 320; ++w) {
        scale_row_mirrored(Segment::of_buffer(row), 0x1000 + 319, Segment::of_buffer(out), 0, w,
                           mirrored_scale_step(320, w));
        for (uint16_t p = 0; p < w; ++p) ASSERT_EQ(out[p], 1) << "w " << w << " pixel " << p;
    }
}

TEST(MirroredRowScaler, StepCarriesQPlusOne) {
    EXPECT_EQ(mirrored_scale_step(320, 320).integer_plus_one, 2);
    EXPECT_EQ(mirrored_scale_step(320, 320).fraction, 0);
    EXPECT_EQ(mirrored_scale_step(320, 122).integer_plus_one, 3);
    EXPECT_EQ(mirrored_scale_step(320, 122).fraction, (76u << 16) / 122);
}

}  // namespace
}  // namespace toolkit
