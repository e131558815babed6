#include "parts/part4/octagon_tunnel_effect.h"

#include <gtest/gtest.h>

#include "part4_fixture.h"
#include "support/case_name.h"

namespace {

using parts::part4::OctagonTunnelEffect;

TEST(OctagonTunnel, TwoGreenRamps) {
    auto p = OctagonTunnelEffect::green_ramps();
    auto colour = [&](int i) {
        return std::array{p[size_t(i) * 3], p[size_t(i) * 3 + 1], p[size_t(i) * 3 + 2]};
    };
    EXPECT_EQ(colour(0), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(colour(63), (std::array<uint8_t, 3>{15, 63, 3}));
    EXPECT_EQ(colour(64), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(colour(64 + 37), (std::array<uint8_t, 3>{18 + 9, 37, 2}));
    EXPECT_EQ(colour(127), (std::array<uint8_t, 3>{31 + 15, 63, 3}));
}

struct PlanCase {
    uint16_t t;
    int16_t first_ring, count;
    std::vector<std::pair<uint16_t, bool>> first_segments;  // colour, set A
};

class OctagonPlan : public testing::TestWithParam<PlanCase> {};

TEST_P(OctagonPlan, SegmentsColoursAndTriangleSets) {
    const PlanCase& c = GetParam();
    auto plan = OctagonTunnelEffect::plan(c.t);
    ASSERT_EQ(plan.count, c.count);
    if (c.count > 0) {
        EXPECT_EQ(plan.segments[0].ring, c.first_ring);
    }
    for (size_t i = 0; i < c.first_segments.size(); ++i) {
        EXPECT_EQ(plan.segments[i].colour, c.first_segments[i].first) << "segment " << i;
        EXPECT_EQ(plan.segments[i].set_a, c.first_segments[i].second) << "segment " << i;
    }
    // Set A exactly where the colour lies in the second ramp.
    for (int16_t i = 0; i < plan.count; ++i)
        EXPECT_EQ(plan.segments[size_t(i)].set_a, plan.segments[size_t(i)].colour >= 64);
}

INSTANTIATE_TEST_SUITE_P(Ticks, OctagonPlan,
                         testing::Values(PlanCase{0, 0, 1, {{0, false}}},
                                         PlanCase{3, 0, 1, {{3, false}}},
                                         PlanCase{4, 0, 2, {{64, true}, {4, false}}},
                                         PlanCase{56, 0, 15, {{0, false}, {68, true}, {8, false}}},
                                         PlanCase{444, 1, 14, {{4, false}}},
                                         PlanCase{496, 14, 1, {{56, false}}},
                                         PlanCase{500, 0, 0, {}}, PlanCase{9000, 0, 0, {}}),
                         support::CaseName{});

using OctagonOverBand = part4_test::AfterHexTunnel;

// Over the band the hexagon tunnel left; past the window no segment is drawn.
TEST_F(OctagonOverBand, LateFrameClearsAndCopiesTheBandOnly) {
    OctagonTunnelEffect octagon;
    h.call(octagon, 0);
    EXPECT_EQ(h.dac(127).r, 46);
    h.call(octagon, 520);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t want = y >= 50 && y < 150
                               ? h.plane_byte(x & 3, uint16_t(0x8000 + (y - 50) * 80 + (x >> 2)))
                               : 0;
            ASSERT_EQ(h.planar_pixel(0x4000, x, y), want) << x << ", " << y;
        }
}

TEST_F(OctagonOverBand, FirstFrameDrawsOneSegmentInBlackOverTheBand) {
    OctagonTunnelEffect octagon;
    h.call(octagon, 4);
    int ramp_a = 0, ramp_b = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t p = h.planar_pixel(0x0000, x, y);
            ramp_a += p == 64;
            ramp_b += p == 4;
            ASSERT_TRUE(p == 0 || p == 4 || p == 64 || p >= 200) << int(p);
        }
    EXPECT_GT(ramp_a, 0);
    EXPECT_GT(ramp_b, 0);
}

}  // namespace
