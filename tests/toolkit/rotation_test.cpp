#include "toolkit/rotation.h"

#include <gtest/gtest.h>

#include <array>

#include "support/case_name.h"
#include "toolkit/projection.h"

namespace toolkit {
namespace {

struct Points {
    std::array<int16_t, 4> x{}, y{}, z{};
    PointArrays arrays() { return {x, y, z}; }
};

constexpr SinCos kZeroDegrees{0, 32765};
constexpr SinCos kNinetyDegrees{32765, 0};

// 32765 < 32768 and the high word is a floor: a positive coordinate shrinks, a negative one
// keeps its size, and every result is even.
TEST(Rotation, ZeroDegreesIsNotQuiteTheIdentity) {
    using Values = std::array<int16_t, 4>;
    const Values in{1000, -1000, 1, -1};
    const Values turned{998, -1000, 0, -2};
    struct Axis {
        void (*rotate)(PointArrays, uint16_t, SinCos);
        bool moves_x, moves_y, moves_z;
    };
    for (Axis axis : {Axis{rotate_x, false, true, true}, Axis{rotate_y, true, false, true},
                      Axis{rotate_z, true, true, false}}) {
        Points p;
        p.x = p.y = p.z = in;
        axis.rotate(p.arrays(), 4, kZeroDegrees);
        EXPECT_EQ(p.x, axis.moves_x ? turned : in);
        EXPECT_EQ(p.y, axis.moves_y ? turned : in);
        EXPECT_EQ(p.z, axis.moves_z ? turned : in);
    }
}

TEST(Rotation, QuarterTurnsUseTheOldValuesOfBothCoordinates) {
    Points p;
    p.x = {0, 1000};
    p.y = {1000, 0};
    rotate_z(p.arrays(), 2, kNinetyDegrees);  // hi(1000 * 32765) = 499
    EXPECT_EQ(p.x[0], -998);
    EXPECT_EQ(p.y[0], 0);
    EXPECT_EQ(p.x[1], 0);
    EXPECT_EQ(p.y[1], 998);

    Points q;
    q.x = {1000};
    q.z = {1000};
    rotate_y(q.arrays(), 1, kNinetyDegrees);
    EXPECT_EQ(q.x[0], 998);
    EXPECT_EQ(q.z[0], -998);
}

TEST(Rotation, ResultsAreEvenAndTheDoublingWrapsIn16Bits) {
    Points p;
    p.x = {32767, -32768, 12345, -777};
    p.y = {32767, -32768, -4321, 9};
    SineTable t;
    rotate_z(p.arrays(), 4, t.angle(45));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.x[i] % 2, 0);
        EXPECT_EQ(p.y[i] % 2, 0);
    }
    // sin 45 = cos 45 = 23168: 2 * (11583 + 11583) = 46332 overflows to -19204
    EXPECT_EQ(p.y[0], -19204);
}

TEST(Rotation, OnlyTheFirstNPointsMove) {
    Points p;
    p.x = {1000, 1000, 1000, 1000};
    rotate_y(p.arrays(), 2, kZeroDegrees);
    EXPECT_EQ(p.x, (std::array<int16_t, 4>{998, 998, 1000, 1000}));
}

struct ProjectionCase {
    int16_t x, y, z;
    int16_t screen_x, screen_y;
};

class ProjectionTest : public testing::TestWithParam<ProjectionCase> {};

TEST_P(ProjectionTest, DividesTowardZero) {
    const ProjectionCase& c = GetParam();
    Points p;
    p.x = {c.x};
    p.y = {c.y};
    p.z = {c.z};
    project_points(p.arrays(), 1);
    EXPECT_EQ(p.x[0], c.screen_x);
    EXPECT_EQ(p.y[0], c.screen_y);
    EXPECT_EQ(p.z[0], c.z);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectionTest,
                         testing::Values(ProjectionCase{-1, -1, 400, 159, 99},
                                         ProjectionCase{-1, 1, 401, 160, 100},
                                         ProjectionCase{100, -50, 0, 460, -50},
                                         ProjectionCase{7, 7, 4000, 161, 101}),
                         support::CaseName{});

TEST(Projection, SeparateOutputsAndOtherConstants) {
    Points p;
    p.x = {100, -100};
    p.y = {40, -40};
    p.z = {0, 0};
    std::array<int16_t, 2> sx{}, sy{};
    project_points(p.arrays(), 2, {250, 3000, 80, 80}, sx, sy);  // 250/3000 = 1/12
    EXPECT_EQ(sx, (std::array<int16_t, 2>{88, 72}));
    EXPECT_EQ(sy, (std::array<int16_t, 2>{83, 77}));
    EXPECT_EQ(p.x[0], 100);  // the points are left alone
}

}  // namespace
}  // namespace toolkit
