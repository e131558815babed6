#include "toolkit/quad_depth_sort.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "toolkit/projection_y_up.h"

namespace toolkit {
namespace {

// One face per key: face i uses point i four times, so its key is 4 * z[i].
struct Sorted {
    std::vector<uint16_t> order;
    std::vector<int16_t> keys;
};
Sorted sort_by_keys(std::vector<int16_t> quarter_keys) {
    std::vector<QuadFace> faces;
    for (uint16_t i = 0; i < quarter_keys.size(); ++i) faces.push_back({i, i, i, i});
    Sorted s{std::vector<uint16_t>(faces.size()), std::vector<int16_t>(faces.size())};
    sort_faces_by_depth(faces, quarter_keys, s.order, s.keys);
    return s;
}

TEST(QuadDepthSort, LargestKeyFirstAndEqualKeysInTableOrder) {
    EXPECT_EQ(sort_by_keys({5, 9, 9, 1}).order, (std::vector<uint16_t>{1, 2, 0, 3}));
    EXPECT_EQ(sort_by_keys({3, 3, 3, 3, 3}).order, (std::vector<uint16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(sort_by_keys({-4, 7, 0, 7, -4, 12}).order, (std::vector<uint16_t>{5, 1, 3, 2, 0, 4}));
    EXPECT_EQ(sort_by_keys({-4, 7, 0, 7, -4, 12}).keys,
              (std::vector<int16_t>{48, 28, 28, 0, -16, -16}));
}

TEST(QuadDepthSort, KeysAreFourZSummedIn16Bits) {
    std::array<int16_t, 4> z{10, -3, 20000, 20000};
    std::vector<QuadFace> faces{{0, 1, 2, 3}, {0, 0, 1, 1}};
    std::vector<uint16_t> order(2);
    std::vector<int16_t> keys(2);
    sort_faces_by_depth(faces, z, order, keys);
    // 40007 wraps to -25529, behind the second face's 14.
    EXPECT_EQ(order, (std::vector<uint16_t>{1, 0}));
    EXPECT_EQ(keys, (std::vector<int16_t>{14, -25529}));
}

TEST(ProjectionYUp, ScalesBy1200Over8000AndTurnsYUp) {
    std::array<int16_t, 3> x{100, -7, 0}, y{100, 0, -650}, z{0, 0, -650};
    std::array<int16_t, 3> sx{}, sy{};
    project_points_y_up({x, y, z}, 3, kYUpProjection, sx, sy);
    EXPECT_EQ(sx[0], 175);
    EXPECT_EQ(sy[0], 85);
    EXPECT_EQ(sx[1], 159);  // -8400 div 8000 truncates to -1
    EXPECT_EQ(sy[1], 100);
    EXPECT_EQ(sy[2], 100 + 106);  // 780000 div 7350
    EXPECT_EQ(x[0], 100);         // the points stay as they are
}

}  // namespace
}  // namespace toolkit
