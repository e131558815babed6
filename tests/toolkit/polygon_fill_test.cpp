#include "toolkit/polygon_fill.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace toolkit {
namespace {

std::vector<Triangle> triangles_of(PolygonBuffers& b) {
    std::vector<Triangle> drawn;
    fill_polygon(b, [&](Triangle& t) { drawn.push_back(t); });
    return drawn;
}

std::vector<ScreenVertex> polygon_a(const PolygonBuffers& b) {
    std::vector<ScreenVertex> v;
    for (uint16_t i = 0; i < b.n; ++i) v.push_back({b.ax[i], b.ay[i]});
    return v;
}

struct ClipCase {
    const char* name;
    std::vector<ScreenVertex> in;
    std::vector<ScreenVertex> clipped;  // empty: rejected
};

class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, Crossings) {
    PolygonBuffers b;
    for (ScreenVertex v : GetParam().in) {
        b.ax[b.n] = v.x;
        b.ay[b.n++] = v.y;
    }
    bool kept = clip_polygon(b);
    EXPECT_EQ(kept, !GetParam().clipped.empty());
    if (kept) {
        EXPECT_EQ(polygon_a(b), GetParam().clipped);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ClipTest,
    testing::Values(
        ClipCase{"inside", {{0, 0}, {319, 0}, {319, 199}}, {{0, 0}, {319, 0}, {319, 199}}},
        ClipCase{"wholly_left", {{-30, 10}, {-1, 10}, {-5, 90}}, {}},
        // Only (0,10) is inside; the ends on the boundary give no crossing points.
        ClipCase{"touches_left_edge", {{0, 10}, {-5, 20}, {-5, 0}}, {}},
        // (-10,0)->(10,10) crosses x = 0 at y 5; (-10,0)->(20,10) at 3 (truncated).
        ClipCase{"left_crossing",
                 {{-10, 0}, {10, 10}, {10, 100}},
                 {{0, 5}, {10, 10}, {10, 100}, {0, 50}}},
        ClipCase{"left_crossing_truncated",
                 {{-10, 0}, {20, 10}, {20, 100}},
                 {{0, 3}, {20, 10}, {20, 100}, {0, 34}}},
        // (300,0)->(340,40) crosses x = 319 at y 19.
        ClipCase{"right_crossing",
                 {{300, 0}, {340, 40}, {300, 40}},
                 {{300, 0}, {319, 19}, {319, 40}, {300, 40}}},
        // A negative y is outside the top edge; past 199 the unsigned test drops it.
        ClipCase{"top_and_bottom",
                 {{100, -100}, {200, 100}, {100, 300}},
                 {{150, 0}, {200, 100}, {151, 199}, {100, 199}, {100, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonFill, CollapsedPolygonsDrawNothing) {
    PolygonBuffers b;
    b.set({{0, 10}, {0, 20}, {0, 30}, {-5, 20}});  // clips to three points on x = 0
    EXPECT_TRUE(triangles_of(b).empty());
    b.set({{10, 199}, {20, 199}, {30, 199}, {20, 250}});  // clips to three points on row 199
    EXPECT_TRUE(triangles_of(b).empty());
    b.set({{-50, 10}, {-20, 10}, {-20, 90}, {-50, 90}});
    EXPECT_TRUE(triangles_of(b).empty());
}

TEST(PolygonFill, QuadFromTheFirstOfTwoTopVertices) {
    PolygonBuffers b;
    b.set({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    EXPECT_EQ(top_vertex(b), 0);
    std::vector<Triangle> expected{{{{0, 0}, {100, 0}, {0, 50}}}, {{{0, 50}, {100, 50}, {100, 0}}}};
    EXPECT_EQ(triangles_of(b), expected);
}

std::vector<std::array<uint16_t, 3>> order_of(uint16_t n, uint16_t top) {
    std::vector<std::array<uint16_t, 3>> order;
    zigzag_triangles(n, top, [&](uint16_t a, uint16_t nx, uint16_t p) {
        order.push_back({a, nx, p});
    });
    return order;
}

TEST(Triangulation, ZigZagFromTheTop) {
    using Order = std::vector<std::array<uint16_t, 3>>;
    EXPECT_EQ(order_of(3, 0), (Order{{0, 1, 2}}));
    EXPECT_EQ(order_of(4, 0), (Order{{0, 1, 3}, {3, 2, 1}}));
    EXPECT_EQ(order_of(5, 0), (Order{{0, 1, 4}, {4, 3, 1}, {1, 2, 3}}));
    EXPECT_EQ(order_of(6, 0), (Order{{0, 1, 5}, {5, 4, 1}, {1, 2, 4}, {4, 3, 2}}));
    EXPECT_EQ(order_of(4, 2), (Order{{2, 3, 1}, {1, 0, 3}}));
    EXPECT_EQ(order_of(4, 3), (Order{{3, 0, 2}, {2, 1, 0}}));
}

TEST(Triangulation, AnyTopGivesNMinusTwoTriangles) {
    for (uint16_t n = 3; n <= PolygonBuffers::kCapacity; ++n)
        for (uint16_t top = 0; top < n; ++top)
            EXPECT_EQ(order_of(n, top).size(), n - 2u) << "n " << n << " top " << top;
}

}  // namespace
}  // namespace toolkit
