#include "parts/part4/quad_swing_effect.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/part_harness.h"

namespace {

using parts::part4::QuadSwingEffect;
using toolkit::ScreenVertex;

struct CornerCase {
    uint16_t t;
    std::array<ScreenVertex, 4> corners;
};

class QuadSwingCorners : public testing::TestWithParam<CornerCase> {};

TEST_P(QuadSwingCorners, SwingsUpFromFarAndFlatToFaceOn) {
    QuadSwingEffect quad;
    EXPECT_EQ(quad.corners(GetParam().t), GetParam().corners);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, QuadSwingCorners,
    testing::Values(CornerCase{0, {{{122, 110}, {198, 110}, {132, 93}, {188, 93}}}},
                    CornerCase{30, {{{103, 134}, {217, 134}, {119, 75}, {201, 75}}}},
                    // rotate_x by 0 maps Y = 1000 to 998: the upper edge lands on row 1.
                    CornerCase{69, {{{32, 200}, {288, 200}, {32, 1}, {288, 1}}}}),
    support::CaseName{});

TEST(QuadSwing, ClosesTheScreenInColourZeroAndLeavesTheRestOfThePicture) {
    support::PartHarness h;
    for (uint32_t offset = 0; offset < 64000 + 320; ++offset)
        h.machine().write8(0xA000, uint16_t(offset), 7);
    QuadSwingEffect quad;
    h.record_ports();
    h.call_ticks(quad, 0, QuadSwingEffect::kLastTick);
    for (const pc::TraceRecord& w : h.take_port_writes())
        EXPECT_FALSE(w.port_or_vector >= 0x3C0 && w.port_or_vector <= 0x3DF)
            << "no mode, palette or retrace wait: port " << std::hex << w.port_or_vector;

    for (int x = 0; x < 320; ++x) ASSERT_EQ(h.chained_pixel(x, 0), 7) << "row 0, x " << x;
    for (int y = 1; y <= 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool covered = x >= 32 && x <= 288;
            ASSERT_EQ(h.chained_pixel(x, y), covered ? 0 : 7) << "x " << x << ", y " << y;
        }
}

}  // namespace
