#include "toolkit/mean_depth_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>
#include "support/case_name.h"

namespace toolkit {
namespace {

struct MeanCase {
    std::vector<int16_t> depths;
    int16_t key;
};

class MeanDepthTest : public testing::TestWithParam<MeanCase> {};

TEST_P(MeanDepthTest, SumsInSixteenBitsAndTruncatesTowardZero) {
    const MeanCase& c = GetParam();
    std::vector<uint16_t> vertices(c.depths.size());
    std::iota(vertices.begin(), vertices.end(), uint16_t(0));
    EXPECT_EQ(mean_depth(c.depths, vertices), c.key);
}

INSTANTIATE_TEST_SUITE_P(Keys, MeanDepthTest,
                         testing::Values(MeanCase{{10, 11, 11, 11}, 10},       // 10.75
                                         MeanCase{{10, 10, 10, 11}, 10},       // 10.25
                                         MeanCase{{-10, -11, -11, -11}, -10},  // not floor
                                         MeanCase{{-400, -200, -200}, -266},   // -266.67
                                         MeanCase{{30000, 30000}, -2768},      // sum wraps
                                         MeanCase{{-5, 6, -3, 4, 1}, 0},       // 0.6
                                         MeanCase{{}, 0}),
                         support::NumberedCaseName{});

// The stored order of faces whose keys are given, sorted farthest first.
std::vector<uint16_t> order_of(std::vector<int16_t> keys) {
    std::vector<uint16_t> pointers(keys.size());
    std::iota(pointers.begin(), pointers.end(), uint16_t(0));
    sort_by_descending_key(keys, pointers);
    EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
    return pointers;
}

TEST(DescendingKeySortTest, EqualKeysKeepTheStoredOrder) {
    EXPECT_EQ(order_of({7, 7, 7, 7}), (std::vector<uint16_t>{0, 1, 2, 3}));
    EXPECT_EQ(order_of({1, 5, 3, 5, 1, 5}), (std::vector<uint16_t>{1, 3, 5, 2, 0, 4}));
    EXPECT_EQ(order_of({-3, 9, -3, 9}), (std::vector<uint16_t>{1, 3, 0, 2}));
}

TEST(DescendingKeySortTest, IsAStableSortOnAnyKeys) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> depth(-6, 6), nudge(0, 1);
    for (int round = 0; round < 50; ++round) {
        std::vector<int16_t> keys(200);
        for (int16_t& k : keys) k = int16_t(depth(rng) * 1000 + nudge(rng));
        std::vector<uint16_t> want(keys.size());
        std::iota(want.begin(), want.end(), uint16_t(0));
        std::stable_sort(want.begin(), want.end(),
                         [&](uint16_t a, uint16_t b) { return keys[a] > keys[b]; });
        EXPECT_EQ(order_of(keys), want);
    }
}

TEST(SortFacesByMeanDepthTest, OrdersPointersOfMixedFacesFarthestFirst) {
    // Faces of 3, 4 and 5 vertices; pointers are word offsets of the records.
    const std::vector<uint16_t> records{3, 0, 1, 2, 4, 3, 4, 5, 6, 5, 0, 2, 4, 6, 7};
    const std::vector<uint16_t> pointers{0, 4, 9};
    const std::vector<int16_t> z{-100, -100, -100, 50, 50, 50, 51, 400};
    std::vector<int16_t> keys(3);
    std::vector<uint16_t> work(3);
    sort_faces_by_mean_depth(z, {records, pointers}, keys, work);
    // Keys -100, 50 (50.25) and 50 ((-100 - 100 + 50 + 51 + 400) / 5 = 60): 60 first.
    EXPECT_EQ(work, (std::vector<uint16_t>{9, 4, 0}));
    EXPECT_EQ(keys, (std::vector<int16_t>{60, 50, -100}));
}

TEST(SortFacesByMeanDepthTest, ARecordRunningPastTheAreaIsCut) {
    const std::vector<uint16_t> records{3, 0, 1, 2, 9, 1};
    EXPECT_EQ(face_vertices(records, 0).size(), 3u);
    EXPECT_EQ(face_vertices(records, 4).size(), 1u);
    EXPECT_TRUE(face_vertices(records, 6).empty());
}

}  // namespace
}  // namespace toolkit
