#include "parts/part2/clipped_star_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "art/part2.h"
#include "art/part2_art.h"
#include "support/case_name.h"
#include "support/part_harness.h"
#include "toolkit/mean_depth_sort.h"
#include "toolkit/sine_table.h"

namespace parts::part2 {
namespace {

struct DepthCase {
    uint16_t t;
    int16_t zoff;
};

class StarDepthTest : public testing::TestWithParam<DepthCase> {};

TEST_P(StarDepthTest, ComesNearSettlesAndRecedes) {
    EXPECT_EQ(ClippedStarEffect::depth_offset(GetParam().t), GetParam().zoff);
}

INSTANTIATE_TEST_SUITE_P(Ticks, StarDepthTest,
                         testing::Values(DepthCase{0, -1000}, DepthCase{249, -4}, DepthCase{250, 0},
                                         DepthCase{649, 0}, DepthCase{650, 0}, DepthCase{651, 4},
                                         DepthCase{999, 1396},
                                         DepthCase{1254, 2416},   // a late call
                                         DepthCase{7650, 28000},  // the farthest
                                         DepthCase{40000, 28000}),
                         support::CaseName{});  // kept there

class ClippedStarTest : public testing::Test {
  protected:
    ClippedStarTest() {
        h.add_shared_block(runtime::SharedBlock::a, art::part2::figure_picture());
        figure = art::part2::figure_picture();
    }
    uint8_t figure_pixel(int x, int y) const { return figure[768 + y * 320 + x]; }
    // Screen pixels outside the star's 204x188 window still show the figure picture.
    void expect_figure_outside_window() const {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                if (x < 204 && y < 188) continue;
                ASSERT_EQ(h.chained_pixel(x, y), figure_pixel(x, y)) << x << ", " << y;
            }
    }

    support::PartHarness h;
    ClippedStarEffect star{h.shared_blocks()};
    std::span<const uint8_t> figure;
};

TEST_F(ClippedStarTest, SetUpShowsTheFigurePictureWithItsColoursAndTheRamp) {
    h.call(star, 0);
    expect_figure_outside_window();
    auto ramp = art::part2::star_shade_ramp();
    auto dac = h.dac_palette();
    EXPECT_TRUE(std::equal(dac.begin(), dac.begin() + 48, figure.begin()));
    EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), dac.begin() + 48));
    EXPECT_EQ(h.dac(79).r, 63);
    EXPECT_EQ(h.dac(79).b, 61);
}

TEST_F(ClippedStarTest, FramesRewriteOnlyTheWindowBesideTheFigure) {
    for (uint16_t t : {0, 100, 300, 700, 999}) {
        h.call(star, t);
        expect_figure_outside_window();
    }
}

// The star's centre, (160, 100) in the work buffer, lands at (102, 94) on the screen.
TEST_F(ClippedStarTest, TheWindowShowsTheWorkBuffersMiddle) {
    h.call(star, 400);
    uint16_t block = h.shared_blocks().shared_block_a();
    for (int y = 0; y < 188; ++y)
        for (int x = 0; x < 204; ++x)
            ASSERT_EQ(h.chained_pixel(x, y),
                      h.machine().memory().read8(block, uint16_t((y + 6) * 320 + x + 58)));
    EXPECT_NE(h.chained_pixel(102, 94), 0);
}

TEST_F(ClippedStarTest, TheNearPlaneCutsTheStarOpenOnlyWhileItIsNear) {
    h.call(star, 0);  // turned by 0 degrees and 1000 nearer: all of it in front of the plane
    EXPECT_EQ(star.points_in_use(), ClippedStarEffect::kModelVertices);
    for (uint16_t pointer : star.drawing_order())
        EXPECT_TRUE(toolkit::face_vertices(star.clipped_records(), pointer).empty());
    for (int y = 0; y < 188; ++y)
        for (int x = 0; x < 204; ++x) ASSERT_EQ(h.chained_pixel(x, y), 0);
    h.call(star, 150);  // coming through it: cut open
    EXPECT_GT(star.points_in_use(), ClippedStarEffect::kModelVertices);
    h.call(star, 999);  // far behind it
    EXPECT_EQ(star.points_in_use(), ClippedStarEffect::kModelVertices);
}

TEST_F(ClippedStarTest, FacesAreDrawnFarthestFirstByTheirWholeModelFaces) {
    const uint16_t t = 120;  // near enough for the plane to cut several faces
    h.call(star, t);
    // The model turned and moved as the frame does it, and the keys of the unclipped faces.
    auto model = art::part2::star_model();
    std::vector<int16_t> x(model.begin(), model.begin() + 20),
        y(model.begin() + 20, model.begin() + 40), z(model.begin() + 40, model.begin() + 60);
    toolkit::SinCos angle = toolkit::SineTable().angle(t);
    toolkit::rotate_x({x, y, z}, 20, angle);
    toolkit::rotate_z({x, y, z}, 20, angle);
    for (int16_t& d : z) d = int16_t(d + ClippedStarEffect::depth_offset(t));
    std::vector<int16_t> keys;
    for (uint16_t p : art::part2::star_face_list())
        keys.push_back(toolkit::mean_depth(z, toolkit::face_vertices(art::part2::star_faces(), p)));
    std::vector<int> want(32);
    std::iota(want.begin(), want.end(), 0);
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return keys[a] > keys[b]; });
    // Clipped record i was written in face order, so the i-th lowest pointer is face i.
    std::vector<uint16_t> by_face(star.drawing_order().begin(), star.drawing_order().end());
    std::sort(by_face.begin(), by_face.end());
    std::vector<int> drawn;
    for (uint16_t p : star.drawing_order())
        drawn.push_back(int(std::find(by_face.begin(), by_face.end(), p) - by_face.begin()));
    EXPECT_EQ(drawn, want);
    EXPECT_GT(star.points_in_use(), 20);
}

TEST_F(ClippedStarTest, OverTheWindowDrawnPointsStayInsideTheCopiedWindow) {
    h.keep_frames(0);
    uint16_t most_points = 0;
    for (uint16_t t = 0; t < 1000; ++t) {
        h.call(star, t);
        most_points = std::max(most_points, star.points_in_use());
        for (uint16_t pointer : star.drawing_order()) {
            auto face = toolkit::face_vertices(star.clipped_records(), pointer);
            if (face.size() < 3) continue;
            for (uint16_t v : face) {
                ASSERT_GE(star.screen_x()[v], 58) << t;
                ASSERT_LE(star.screen_x()[v], 261) << t;
                ASSERT_GE(star.screen_y()[v], 6) << t;
                ASSERT_LE(star.screen_y()[v], 193) << t;
                ASSERT_LE(star.shades()[v], 31) << t;
            }
        }
    }
    EXPECT_LE(most_points, 68);
}

TEST_F(ClippedStarTest, FarPointsGetShadeZero) {
    h.call(star, 3000);
    for (uint16_t v = 0; v < star.points_in_use(); ++v) EXPECT_EQ(star.shades()[v], 0) << v;
}

TEST_F(ClippedStarTest, AnOvertakenTickKeepsTheStarSmallAndCentred) {
    h.call(star, 40000);
    for (uint16_t v = 0; v < star.points_in_use(); ++v) {
        EXPECT_NEAR(star.screen_x()[v], 160, 12) << v;
        EXPECT_NEAR(star.screen_y()[v], 100, 12) << v;
    }
    expect_figure_outside_window();
}

}  // namespace
}  // namespace parts::part2
