#include "parts/part2/near_plane_clip.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/case_name.h"

namespace parts::part2 {
namespace {

constexpr int16_t kNear = -400;

// Points 0..n-1 of the model, room for created ones after them.
struct Points {
    std::vector<int16_t> x, y, z;
    Points(std::vector<int16_t> x0, std::vector<int16_t> y0, std::vector<int16_t> z0,
           size_t capacity = 16)
        : x(std::move(x0)), y(std::move(y0)), z(std::move(z0)) {
        x.resize(capacity);
        y.resize(capacity);
        z.resize(capacity);
    }
    toolkit::PointArrays arrays() { return {x, y, z}; }
};

struct Clipped {
    uint16_t points_in_use;
    std::vector<std::vector<uint16_t>> faces;  // vertex lists, one per model face
};

Clipped clip(Points& p, uint16_t model_points, std::vector<std::vector<uint16_t>> faces) {
    std::vector<uint16_t> records, list;
    for (const auto& f : faces) {
        list.push_back(uint16_t(records.size()));
        records.push_back(uint16_t(f.size()));
        records.insert(records.end(), f.begin(), f.end());
    }
    std::vector<uint16_t> out(64), out_list(faces.size());
    Clipped c{clip_faces_near(p.arrays(), model_points, {records, list}, kNear, {out, out_list}),
              {}};
    for (uint16_t pointer : out_list) {
        auto v = toolkit::face_vertices(out, pointer);
        c.faces.emplace_back(v.begin(), v.end());
    }
    return c;
}

struct ClipCase {
    const char* what;
    std::vector<int16_t> z;
    std::vector<uint16_t> face;  // after clipping
    uint16_t points_in_use;
};

class ClipTriangleTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTriangleTest, KeepsWhatLiesAtOrBeyondThePlane) {
    const ClipCase& c = GetParam();
    Points p({0, -100, 100}, {0, 0, 100}, c.z);
    Clipped out = clip(p, 3, {{0, 1, 2}});
    EXPECT_EQ(out.faces[0], c.face) << c.what;
    EXPECT_EQ(out.points_in_use, c.points_in_use) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTriangleTest,
    testing::Values(ClipCase{"wholly beyond", {-100, 0, 300}, {0, 1, 2}, 3},
                    ClipCase{"one vertex on the plane", {-400, 0, 300}, {0, 1, 2}, 3},
                    ClipCase{
                        "two vertices on the plane, one nearer", {-400, -400, -900}, {0, 1}, 3},
                    ClipCase{"one vertex nearer: a quad", {-600, 0, 0}, {3, 1, 2, 4}, 5},
                    ClipCase{"two vertices nearer", {-600, -500, 0}, {3, 2, 4}, 5},
                    ClipCase{"wholly nearer", {-500, -450, -401}, {}, 3}),
    support::CaseName{});

TEST(ClipFacesNearTest, CreatedVerticesLieOnThePlaneTruncatedTowardZero) {
    Points p({0, -100, 100}, {0, 0, 100}, {-600, 0, 0});
    clip(p, 3, {{0, 1, 2}});
    // Edge 0-1: 0 + (200 * -100) / 600 = -33 (not -34); edge 2-0: from vertex 2,
    // 100 + (-400 * -100) / -600 = 100 - 66 and 100 + (-400 * -100) / -600 = 34.
    EXPECT_EQ(p.x[3], -33);
    EXPECT_EQ(p.y[3], 0);
    EXPECT_EQ(p.z[3], kNear);
    EXPECT_EQ(p.x[4], 34);
    EXPECT_EQ(p.y[4], 34);
    EXPECT_EQ(p.z[4], kNear);
}

TEST(ClipFacesNearTest, AnEdgeOfTwoFacesIsCutOncePerFace) {
    Points p({0, 100, 0, 100}, {0, 0, 100, 100}, {-800, 0, 0, -800});
    Clipped out = clip(p, 4, {{0, 1, 2}, {1, 0, 3}});
    EXPECT_EQ(out.points_in_use, 8);
    EXPECT_EQ(out.faces[0], (std::vector<uint16_t>{4, 1, 2, 5}));
    EXPECT_EQ(out.faces[1], (std::vector<uint16_t>{1, 6, 7}));
    // The shared edge 0-1 crosses at the same place for both faces.
    EXPECT_EQ(p.x[4], p.x[6]);
    EXPECT_EQ(p.y[4], p.y[6]);
}

TEST(ClipFacesNearTest, CreatesNoVertexBeyondTheArrays) {
    Points p({0, -100, 100}, {0, 0, 100}, {-600, 0, 0}, 4);
    Clipped out = clip(p, 3, {{0, 1, 2}});
    EXPECT_EQ(out.points_in_use, 4);
    EXPECT_EQ(out.faces[0], (std::vector<uint16_t>{3, 1, 2}));
}

}  // namespace
}  // namespace parts::part2
