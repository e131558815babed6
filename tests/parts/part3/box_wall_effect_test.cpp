#include "parts/part3/box_wall_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "parts/part3/quicksort_faces.h"
#include "support/part_harness.h"

namespace parts::part3 {
namespace {

constexpr uint16_t kShown = 0x0000, kRendered = 0x8000;

TEST(BoxWall, PaletteRamps) {
    const auto& p = BoxWallEffect::palette();
    auto colour = [&](int c) {
        return std::array<uint8_t, 3>{p[size_t(c) * 3], p[size_t(c) * 3 + 1], p[size_t(c) * 3 + 2]};
    };
    EXPECT_EQ(colour(0), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(colour(20), (std::array<uint8_t, 3>{7, 8, 20}));
    EXPECT_EQ(colour(63), (std::array<uint8_t, 3>{21, 25, 63}));
    EXPECT_EQ(colour(84), (std::array<uint8_t, 3>{20, 4, 14}));
    EXPECT_EQ(colour(127), (std::array<uint8_t, 3>{63, 13, 43}));
}

TEST(BoxWall, GapIsATriangleWaveOfRenderTime) {
    struct Case {
        uint16_t render_time;
        int16_t gap;
    };
    for (Case c : {Case{320, 0}, Case{480, 0}, Case{400, 640}, Case{80, 640}, Case{160, 0},
                   Case{100, 480}, Case{889, 576}})
        EXPECT_EQ(BoxWallEffect::box_gap(c.render_time), c.gap) << c.render_time;
}

TEST(QuicksortFaces, AscendingByKeyWithTheirFaces) {
    std::vector<int16_t> keys{5, -3, 9, 0, -3, 7};
    std::vector<uint16_t> faces{0, 8, 16, 24, 32, 40};
    quicksort_faces(keys, faces);
    EXPECT_EQ(keys, (std::vector<int16_t>{-3, -3, 0, 5, 7, 9}));
    EXPECT_EQ(faces[2], 24);
    EXPECT_EQ(faces[3], 0);
    EXPECT_EQ(faces[5], 16);
    std::vector<int16_t> one{4};
    std::vector<uint16_t> face{8};
    quicksort_faces(one, face);
    quicksort_faces({}, {});
    EXPECT_EQ(face[0], 8);
}

TEST(QuicksortFaces, EqualKeysEndWhereTheExchangesLeaveThem) {
    // The middle pivot meets equal keys from both sides and exchanges them.
    std::vector<int16_t> keys{1, 1, 1, 1};
    std::vector<uint16_t> faces{0, 1, 2, 3};
    quicksort_faces(keys, faces);
    EXPECT_EQ(faces, (std::vector<uint16_t>{2, 3, 0, 1}));
}

class BoxWallTest : public testing::Test {
  protected:
    uint8_t shown(int x, int y) const { return h.planar_pixel(kShown, x, y); }
    uint8_t rendered(int x, int y) const { return h.planar_pixel(kRendered, x, y); }
    bool page_equals(uint16_t a, uint16_t b) const {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (h.planar_pixel(a, x, y) != h.planar_pixel(b, x, y)) return false;
        return true;
    }
    size_t drawn_pixels(uint16_t page) const {
        size_t n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) n += h.planar_pixel(page, x, y) != 0;
        return n;
    }
    support::PartHarness h;
    BoxWallEffect wall;
};

TEST_F(BoxWallTest, TheFirstCallRendersTheClosedWallBehindABlackScreen) {
    h.call(wall, 0);
    EXPECT_FALSE(h.vga().sequencer().chain4());
    EXPECT_EQ(h.dac(84), (pc::vga::DacColour{20, 4, 14}));
    EXPECT_GT(drawn_pixels(kRendered), 5000u);
    EXPECT_EQ(drawn_pixels(kShown), 0u);
    EXPECT_EQ(h.vga().crtc().start_address(), kShown);
}

TEST_F(BoxWallTest, OddTicksReturnAtOnce) {
    h.call(wall, 0);
    h.record_ports();
    h.call(wall, 21);
    EXPECT_TRUE(h.take_port_writes().empty());
}

TEST_F(BoxWallTest, TheWallEntersFromTheRightFourPixelsAStep) {
    h.call(wall, 0);
    h.call(wall, 22);  // T = 11: one byte column
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 4; ++x) ASSERT_EQ(shown(316 + x, y), rendered(x, y)) << x << "," << y;
        ASSERT_EQ(shown(315, y), 0);
    }
    EXPECT_EQ(h.vga().graphics().reg(5) & 3, 0) << "the write mode is put back";
    h.call(wall, 180);  // T = 90: complete
    EXPECT_TRUE(page_equals(kShown, kRendered));
}

TEST_F(BoxWallTest, TheFirstFlipShowsTheRenderAndDrawsItAgain) {
    h.call(wall, 0);
    h.call(wall, 378);
    h.call(wall, 380);  // T = 190
    EXPECT_EQ(h.vga().crtc().start_address(), kRendered);
    EXPECT_TRUE(page_equals(kShown, kRendered)) << "render time 320 again, into page 0000h";
}

TEST_F(BoxWallTest, AGroupTurnedAwayKeepsItsDarkestShadeAndStillDrawsWhatPerspectiveShows) {
    h.call(wall, 0);
    h.call(wall, 540);  // T = 270, render time 400: the boxes wide apart
    const auto& colours = wall.group_colours();
    for (int g : {3, 4}) {
        EXPECT_EQ(colours[size_t(2 * g)], 20) << "group " << g;
        EXPECT_EQ(colours[size_t(2 * g + 1)], 84) << "group " << g;
    }
    int group3 = 0, group4 = 0;
    for (uint16_t q : wall.visible_quads()) {
        group3 += q / 77 == 3;
        group4 += q / 77 == 4;
    }
    EXPECT_EQ(group3, 11);
    EXPECT_EQ(group4, 15);
}

TEST_F(BoxWallTest, FacesOfEveryShadeStayInTheirRamps) {
    h.call(wall, 0);
    for (uint16_t t : {400, 700, 1000, 1300}) {
        h.call(wall, t);
        for (int g = 0; g < 6; ++g) {
            uint8_t c = wall.group_colours()[size_t(2 * g)];
            EXPECT_GE(c, 20);
            EXPECT_LE(c, 52);
            EXPECT_EQ(wall.group_colours()[size_t(2 * g + 1)], c + 64);
        }
    }
}

TEST_F(BoxWallTest, TheWallRisesOffTheTop) {
    h.call(wall, 0);
    h.call(wall, 1120);
    EXPECT_EQ(wall.wall_lift(), 0);
    h.call(wall, 1518);  // T = 759, render time 889
    EXPECT_EQ(wall.wall_lift(), 199);
}

TEST_F(BoxWallTest, AnOvertakenWindowDrawsTheWallAboveTheScreen) {
    h.call(wall, 4000);  // set-up, then T = 2000: far past the lift
    EXPECT_EQ(wall.wall_lift(), 2000 - 560);
    EXPECT_EQ(h.vga().crtc().start_address(), kRendered);
    EXPECT_EQ(drawn_pixels(kShown), 0u) << "the page drawn holds nothing";
}

}  // namespace
}  // namespace parts::part3
