#include "parts/part4/lens_window_effect.h"

#include <gtest/gtest.h>

#include "part4_fixture.h"

namespace {

using part4_test::frame_pixel;
using part4_test::window_pixel;
using parts::part4::LensWindowEffect;

struct LensWindow : testing::Test {
    LensWindow() { part4_test::load_part4_blocks(h); }

    // The window's pixel (k, r), 0..99 each.
    uint8_t window(int k, int r) const { return h.chained_pixel(110 + k, 50 + r); }

    support::PartHarness h;
    LensWindowEffect lens{h.shared_blocks()};
};

TEST_F(LensWindow, FlipInEdgesFromFarAndSmallToTheWholeScreen) {
    struct {
        uint16_t t;
        LensWindowEffect::Edge edge;
    } cases[] = {{0, {145, 91, 145, 109}}, {359, {0, 0, 0, 199}}, {399, {0, 0, 0, 199}}};
    for (const auto& c : cases) {
        auto e = lens.flip_edge(c.t);
        EXPECT_EQ((std::array{e.x0, e.y0, e.x1, e.y1}),
                  (std::array{c.edge.x0, c.edge.y0, c.edge.x1, c.edge.y1}))
            << "t " << c.t;
    }
}

TEST_F(LensWindow, PictureShowsUpsideDownWhileTurnedPastItsEdge) {
    for (uint16_t t = 0; t < LensWindowEffect::kFlipInEnd; ++t) {
        auto e = lens.flip_edge(t);
        bool upside_down = (t >= 47 && t <= 132) || (t >= 226 && t <= 313);
        EXPECT_EQ(e.y1 < e.y0, upside_down) << "t " << t;
    }
}

TEST_F(LensWindow, FirstFrameIsASmallBandAtTheCentre) {
    h.call(lens, 0);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool band = x >= 145 && x <= 174 && y >= 91 && y <= 109;
            ASSERT_EQ(h.chained_pixel(x, y) != 0, band) << "x " << x << ", y " << y;
        }
    for (int i = 0; i < 198; ++i)
        ASSERT_EQ(h.dac(uint8_t(i)).r, art::part4::window_picture()[size_t(i) * 3]) << i;
}

TEST_F(LensWindow, FromTick359TheWholePictureUnscaled) {
    for (uint16_t t : {359, 399}) {
        h.call(lens, t);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(h.chained_pixel(x, y), window_pixel(x, y))
                    << "t " << t << " x " << x << " y " << y;
    }
}

// The top row drawn shows source row 199 when the picture is upside down, row 0 otherwise.
TEST_F(LensWindow, UpsideDownRowsCountDownFromTheLastSourceRow) {
    for (uint16_t t : {20, 90, 180, 270}) {
        h.call(lens, t);
        auto e = lens.flip_edge(t);
        bool upside_down = e.y1 < e.y0;
        int top = std::min(e.y0, e.y1), left = upside_down ? e.x1 : e.x0;
        EXPECT_EQ(h.chained_pixel(left, top), window_pixel(0, upside_down ? 199 : 0)) << "t " << t;
        EXPECT_EQ(h.chained_pixel(left, top - 1), 0) << "cleared above, t " << t;
    }
}

TEST_F(LensWindow, CloseFrameStripWidths) {
    EXPECT_EQ(LensWindowEffect::close_frame_half_strip(0), 0);
    EXPECT_EQ(LensWindowEffect::close_frame_half_strip(49), 53);
    EXPECT_EQ(LensWindowEffect::close_frame_half_strip(50), 55);
}

TEST_F(LensWindow, Tick449ClosesTheFrameToOneRowAndFourColumnsShortOfTheWindow) {
    h.call(lens, 449);
    EXPECT_EQ(h.chained_pixel(150, 48), frame_pixel(150, 48));
    EXPECT_EQ(h.chained_pixel(150, 49), 0);
    EXPECT_EQ(h.chained_pixel(150, 151), frame_pixel(150, 151));
    EXPECT_EQ(h.chained_pixel(105, 100), frame_pixel(105, 100));
    EXPECT_EQ(h.chained_pixel(106, 100), 0);
    EXPECT_EQ(h.chained_pixel(213, 100), 0);
    EXPECT_EQ(h.chained_pixel(214, 100), frame_pixel(214, 100));
}

TEST_F(LensWindow, Tick450ShowsTheLandscapeUnderTheWindowInTheClosedFrame) {
    h.call(lens, 450);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool inside = x >= 110 && x < 210 && y >= 50 && y < 150;
            ASSERT_EQ(h.chained_pixel(x, y), inside ? window_pixel(x, y) : frame_pixel(x, y))
                << "x " << x << ", y " << y;
        }
}

TEST_F(LensWindow, Tick500ShowsTheRegionAtRow100Column110) {
    h.call(lens, 500);
    for (int r : {0, 50, 99})
        for (int k : {0, 33, 99}) EXPECT_EQ(window(k, r), window_pixel(110 + k, 100 + r));
}

// s = 157: routine 0 draws 99 rows, routine 1 the window's last row from its table's first.
TEST_F(LensWindow, Tick607WipesTheFoldInFromTheBottomRow) {
    h.call(lens, 607);
    uint16_t corner = art::part4::window_path()[107];
    int row = corner / 320, column = corner % 320;
    EXPECT_EQ(window(0, 98), window_pixel(column, row + 98));
    for (int k : {0, 20, 99}) {
        uint16_t entry = art::part4::remap_fold()[size_t(k)];
        EXPECT_EQ(window(k, 99), art::part4::window_picture()[768 + corner + entry]) << k;
    }
}

TEST_F(LensWindow, LastWipeClosesTheWindowWithTheFrameFromBelow) {
    h.call(lens, 1985);
    for (int r = 1; r < 100; ++r)
        for (int k = 0; k < 100; ++k) ASSERT_EQ(window(k, r), frame_pixel(110 + k, 50 + r));
}

TEST_F(LensWindow, FadeFactors) {
    struct {
        uint16_t t;
        uint8_t f;
    } cases[] = {{2000, 252}, {2001, 248}, {2062, 4}, {2063, 0}, {2064, 0}, {3000, 0}};
    for (const auto& c : cases) EXPECT_EQ(LensWindowEffect::fade_factor(c.t), c.f) << c.t;
}

TEST_F(LensWindow, AfterTheRoutinesTheFrameAloneThenTheFadeToBlack) {
    auto palette = art::part4::window_picture().first(768);
    h.call(lens, 1990);
    auto dac = h.dac_palette();
    EXPECT_TRUE(std::equal(dac.begin(), dac.end(), palette.begin()));
    for (int y : {0, 100, 199})
        for (int x : {0, 160, 319}) EXPECT_EQ(h.chained_pixel(x, y), frame_pixel(x, y));
    h.call(lens, 2000);
    EXPECT_EQ(h.dac(200).g, uint8_t(palette[601] * 252 >> 8));
    h.call(lens, 2063);
    EXPECT_EQ(h.dac_palette(), (std::array<uint8_t, 768>{}));
}

}  // namespace
