#include "toolkit/flat_triangle.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit {
namespace {

struct Span {
    uint16_t left, right, row;
    friend bool operator==(const Span&, const Span&) = default;
};

std::vector<Span> spans_of(Triangle t, uint16_t pitch = 80) {
    std::vector<Span> spans;
    walk_flat_triangle(t, pitch, [&](uint16_t l, uint16_t r, uint16_t row) {
        spans.push_back({l, r, row});
    });
    return spans;
}

struct TriangleCase {
    const char* name;
    Triangle triangle;
    std::vector<Span> spans;  // rows as planar offsets, y * 80
};

class FlatTriangleTest : public testing::TestWithParam<TriangleCase> {};

TEST_P(FlatTriangleTest, Spans) {
    EXPECT_EQ(spans_of(GetParam().triangle), GetParam().spans);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FlatTriangleTest,
    testing::Values(
        TriangleCase{"right_vertex_second",
                     {{{0, 0}, {7, 3}, {2, 3}}},
                     {{0, 0, 0}, {0, 2, 80}, {1, 4, 160}, {2, 6, 240}}},
        // The tie exchanges vertices 1 and 2, and the truncated long edge falls short of x 7.
        TriangleCase{"left_vertex_second",
                     {{{0, 0}, {2, 3}, {7, 3}}},
                     {{0, 0, 0}, {0, 2, 80}, {1, 4, 160}, {1, 7, 240}}},
        TriangleCase{"flat_top",
                     {{{10, 0}, {0, 0}, {5, 4}}},
                     {{0, 10, 0}, {1, 8, 80}, {2, 7, 160}, {3, 6, 240}, {5, 5, 320}}},
        TriangleCase{"one_point", {{{5, 5}, {5, 5}, {5, 5}}}, {{5, 5, 400}}},
        // One row: the sort puts the third vertex second; the second vertex is not used.
        TriangleCase{"one_row", {{{0, 0}, {100, 0}, {319, 0}}}, {{0, 319, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlatTriangle, SortsTheCallersVerticesInPlace) {
    Triangle t{{{0, 9}, {3, 1}, {6, 5}}};
    spans_of(t);  // a copy: unchanged
    Triangle sorted = t;
    walk_flat_triangle(sorted, 80, [](uint16_t, uint16_t, uint16_t) {});
    EXPECT_EQ(sorted, (Triangle{{{3, 1}, {6, 5}, {0, 9}}}));
}

TEST(FlatTriangle, CoversRowsTopToBottomInclusive) {
    auto spans = spans_of({{{160, 20}, {300, 190}, {10, 120}}}, 320);
    ASSERT_EQ(spans.size(), 171u);
    EXPECT_EQ(spans.front().row, 20 * 320);
    EXPECT_EQ(spans.back().row, 190 * 320);
}

TEST(FlatTriangleLinear, FillsAFrameOf320BytesPerRow) {
    std::vector<uint8_t> frame(0x10000, 0);
    Triangle t{{{0, 0}, {0, 0}, {319, 0}}};
    fill_triangle_linear(Segment::of_buffer(frame), t, 7);
    for (int x = 0; x < 320; ++x) ASSERT_EQ(frame[x], 7) << x;
    EXPECT_EQ(frame[320], 0);

    Triangle u{{{10, 2}, {0, 2}, {5, 6}}};
    fill_triangle_linear(Segment::of_buffer(frame), u, 9);
    EXPECT_EQ(frame[2 * 320 + 0], 9);
    EXPECT_EQ(frame[2 * 320 + 10], 9);
    EXPECT_EQ(frame[2 * 320 + 11], 0);
    EXPECT_EQ(frame[6 * 320 + 5], 9);
    EXPECT_EQ(frame[6 * 320 + 4], 0);
}

}  // namespace
}  // namespace toolkit
