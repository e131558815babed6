#include "parts/part3/mesh_morph_effect.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/part3.h"
#include "support/part_harness.h"
#include "support/unpacked_art.h"

namespace parts::part3 {
namespace {

TEST(MeshMorph, TheBallHasAPoleRingAtEachEnd) {
    const auto& a = MeshMorphEffect::ball();
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(a.y[size_t(k)], 700);
        EXPECT_EQ(a.x[size_t(k)], 0);
        EXPECT_EQ(a.y[size_t(70 + k)], -700);
    }
    // Ring 1 at 180/7 degrees, point 0 at 126 degrees.
    EXPECT_EQ(a.y[10], 631);
    EXPECT_EQ(a.x[10], -179);
    EXPECT_EQ(a.z[10], 246);
}

TEST(MeshMorph, TheTorusIsATubeAboutTheAxis) {
    const auto& b = MeshMorphEffect::torus();
    EXPECT_EQ(b.y[0], 300);  // ring 0: top of the tube, radius 1000
    EXPECT_EQ(b.y[20], 0);   // ring 2: outer equator, radius 1300
    EXPECT_EQ(b.y[40], -300);
    EXPECT_EQ(b.x[25], 764);  // 1300 cos 306
    EXPECT_EQ(b.z[25], -1052);
}

TEST(MeshMorph, FacesCloseRingSevenBackToRingZero) {
    const auto& f = MeshMorphEffect::faces();
    EXPECT_EQ(f[0], (toolkit::QuadFace{0, 1, 11, 10}));
    EXPECT_EQ(f[9], (toolkit::QuadFace{9, 0, 10, 19}));
    EXPECT_EQ(f[79], (toolkit::QuadFace{79, 70, 0, 9}));
}

TEST(MeshMorph, SwingDiesAwayByTheSquash) {
    const auto& s = MeshMorphEffect::swing_table();
    EXPECT_EQ(s[0], -98);
    EXPECT_EQ(*std::max_element(s.begin(), s.end()), 433);
    EXPECT_EQ(*std::min_element(s.begin(), s.end()), -310);
    EXPECT_EQ(s[649], 0);
}

TEST(MeshMorph, SquashTopRisesAboveTheScreenThenFallsToTheBottom) {
    const auto& top = MeshMorphEffect::squash_top_table();
    EXPECT_EQ(top[0], -8);
    for (int u = 45; u <= 50; ++u) EXPECT_EQ(top[size_t(u)], -100) << u;
    EXPECT_GT(top[44], -100);
    EXPECT_GT(top[51], -100);
    EXPECT_EQ(top[97], 0);
    EXPECT_EQ(top[98], 4);
    EXPECT_EQ(top[139], 195);
    for (int u = 99; u < 140; ++u) {
        int step = top[size_t(u)] - top[size_t(u - 1)];
        EXPECT_TRUE(step == 4 || step == 5) << u;
    }
    for (int u = 1; u <= 45; ++u) EXPECT_LE(top[size_t(u)], top[size_t(u - 1)]) << u;
    for (int u = 51; u <= 97; ++u) EXPECT_GE(top[size_t(u)], top[size_t(u - 1)]) << u;
}

TEST(MeshMorph, ShadeGrowsAsTheFaceTurnsToTheViewer) {
    // A square turned straight to the viewer (z toward the eye is negative).
    EXPECT_EQ(MeshMorphEffect::mesh_morph_shade({0, 0, 0}, {0, 40, 0}, {40, 0, 0}), 42);
    // Turned away: the darkest colour.
    EXPECT_EQ(MeshMorphEffect::mesh_morph_shade({0, 0, 0}, {40, 0, 0}, {0, 40, 0}), 10);
    // Seen at a slant: in between.
    uint8_t slant = MeshMorphEffect::mesh_morph_shade({0, 0, 0}, {0, 40, 0}, {30, 0, 30});
    EXPECT_GT(slant, 10);
    EXPECT_LT(slant, 42);
    // A small face is scaled up before the root, so it shades like a large one...
    EXPECT_EQ(MeshMorphEffect::mesh_morph_shade({0, 0, 0}, {0, 12, 0}, {12, 0, 0}), 42);
    // ...but one so small that the refill bits from the low word decide saturates.
    EXPECT_EQ(MeshMorphEffect::mesh_morph_shade({0, 0, 0}, {0, 2, 0}, {2, 0, 0}), 63);
}

// --- the module ---

struct MorphPicture {
    std::vector<uint8_t> bytes;
    uint8_t pixel(int x, int y) const { return bytes[768 + size_t(y) * 320 + size_t(x)]; }
};

MorphPicture morph_picture() {
    return MorphPicture{support::unpacked(art::part3::morph_picture())};
}

class MeshMorphTest : public testing::Test {
  protected:
    MeshMorphTest() { h.add_shared_block(runtime::SharedBlock::a); }
    // Screen row y of `page` shows picture row s.
    bool row_shows(uint16_t page, int y, int s) const {
        for (int x = 0; x < 320; ++x)
            if (h.planar_pixel(page, x, y) != picture.pixel(x, s) + 128) return false;
        return true;
    }
    bool row_clear(uint16_t page, int y) const {
        for (int x = 0; x < 320; ++x)
            if (h.planar_pixel(page, x, y) != 0) return false;
        return true;
    }
    support::PartHarness h;
    MeshMorphEffect mesh{h.shared_blocks()};
    MorphPicture picture = morph_picture();
};

TEST_F(MeshMorphTest, TheSetUpKeepsThePictureAbove8000h) {
    h.call(mesh, 0);
    for (int y : {0, 77, 199}) EXPECT_TRUE(row_shows(MeshMorphEffect::kPicturePlanes, y, y)) << y;
    EXPECT_EQ(h.dac(128),
              (pc::vga::DacColour{picture.bytes[0], picture.bytes[1], picture.bytes[2]}));
    EXPECT_EQ(h.dac(63), (pc::vga::DacColour{40, 63, 8}));
}

TEST_F(MeshMorphTest, AtTickZeroTheMeshIsAPointAndThePictureNotYetIn) {
    h.call(mesh, 0);
    EXPECT_EQ(h.vga().crtc().start_address(), 0x4000);
    for (int y = 0; y < 200; ++y) ASSERT_TRUE(row_clear(0x0000, y)) << y;
}

TEST_F(MeshMorphTest, ThePictureSlidesDownTwoRowsATick) {
    h.call(mesh, 0);
    h.call(mesh, 50);        // lower edge at row 99
    uint16_t page = 0x4000;  // drawn by this second call
    EXPECT_TRUE(row_shows(page, 0, 100));
    EXPECT_TRUE(row_shows(page, 50, 150));
    EXPECT_TRUE(row_clear(page, 150));  // below the picture, clear of the small ball
    EXPECT_TRUE(row_clear(page, 199));
}

TEST_F(MeshMorphTest, TheBallIsDrawnInTheGreenRampOverThePicture) {
    h.call(mesh, 0);
    h.call(mesh, 300);
    uint16_t page = 0x4000;
    int mesh_pixels = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t c = h.planar_pixel(page, x, y);
            if (c < 128) {
                ++mesh_pixels;
                ASSERT_GE(c, 10) << x << "," << y;
                ASSERT_LE(c, 63) << x << "," << y;
            } else {
                ASSERT_EQ(c, picture.pixel(x, y) + 128) << x << "," << y;
            }
        }
    EXPECT_GT(mesh_pixels, 3000);
}

TEST_F(MeshMorphTest, SquashRowsSampleThePicture) {
    h.call(mesh, 0);
    h.call(mesh, 650 + 97);  // top 0, 199 rows, step 200/199
    uint16_t page = 0x4000;
    for (int y = 0; y < 199; ++y) ASSERT_TRUE(row_shows(page, y, y)) << y;
    EXPECT_TRUE(row_clear(page, 199));
    h.call(mesh, 650 + 139);  // top 195, 4 rows
    page = 0x0000;
    for (int y = 0; y < 195; ++y) ASSERT_TRUE(row_clear(page, y)) << y;
    EXPECT_TRUE(row_shows(page, 195, 0));
    EXPECT_TRUE(row_shows(page, 196, 50));
    EXPECT_TRUE(row_shows(page, 197, 100));
    EXPECT_TRUE(row_shows(page, 198, 150));
    EXPECT_TRUE(row_clear(page, 199));
}

TEST_F(MeshMorphTest, AStretchAboveTheScreenCutsThePicturesTop) {
    h.call(mesh, 0);
    h.call(mesh, 650 + 45);  // top -100: 299 rows, the first 100 above the page
    uint16_t page = 0x4000;
    // Destination row y is source row floor((y + 100) * 200 / 299).
    EXPECT_TRUE(row_shows(page, 0, 66));
    EXPECT_TRUE(row_shows(page, 198, 199));
}

TEST_F(MeshMorphTest, AnOvertakenWindowShowsTheLastBand) {
    h.call(mesh, 0);
    h.call(mesh, 5000);
    uint16_t page = 0x4000;
    EXPECT_TRUE(row_clear(page, 194));
    EXPECT_TRUE(row_shows(page, 195, 0));
    EXPECT_TRUE(row_shows(page, 198, 150));
}

}  // namespace
}  // namespace parts::part3
