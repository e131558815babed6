#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "toolkit/palette.h"
#include "toolkit/planar_pages.h"
#include "toolkit/planar_span.h"

namespace toolkit {
namespace {

TEST(PlanarPages, FlipsAlternateAndTwoFlipsComeBack) {
    PlanarPages pages;
    EXPECT_EQ(pages.display_start, 0);
    EXPECT_EQ(pages.draw_page, 0);
    pages.flip_pages();
    EXPECT_EQ(pages.display_start, 0x4000);
    EXPECT_EQ(pages.draw_page, 0x0000);
    pages.flip_pages();
    EXPECT_EQ(pages.display_start, 0x0000);
    EXPECT_EQ(pages.draw_page, 0x4000);
    pages.flip_pages();
    pages.flip_pages();
    EXPECT_EQ(pages.display_start, 0x0000);
    EXPECT_EQ(pages.draw_page, 0x4000);
}

TEST(PlanarPages, TheOtherPhaseShowsPageZeroFirst) {
    PlanarPages pages(PlanarPages::Phase::show_0000_first);
    pages.flip_pages();
    EXPECT_EQ(pages.display_start, 0x0000);
    EXPECT_EQ(pages.draw_page, 0x4000);
}

TEST(PlaneMask, RangesOfOneByteColumn) {
    EXPECT_EQ(plane_range_mask(0, 3), 0x0F);
    EXPECT_EQ(plane_range_mask(1, 2), 0x06);
    EXPECT_EQ(plane_range_mask(3, 3), 0x08);
    EXPECT_EQ(plane_range_mask(2, 3), 0x0C);
}

TEST(Palette, FadeIsValueTimesFShiftedRightBy8) {
    EXPECT_EQ(fade_value(63, 255), 62);
    EXPECT_EQ(fade_value(63, 128), 31);
    EXPECT_EQ(fade_value(1, 255), 0);
    EXPECT_EQ(fade_value(40, 0), 0);
    std::array<uint8_t, 3> source{63, 32, 4}, out{};
    fade_palette(source, 192, out);
    EXPECT_EQ(out, (std::array<uint8_t, 3>{47, 24, 3}));
}

TEST(Palette, ImagePixelsStart300hBytesIn) {
    std::vector<uint8_t> bytes(768 + 4 * 2);
    bytes[3 * 5 + 1] = 33;      // green of colour 5
    bytes[0x300 + 4 + 3] = 99;  // pixel (3, 1)
    PaletteImage image(bytes, 4, 2);
    EXPECT_EQ(image.palette().green(5), 33);
    EXPECT_EQ(image.pixel(3, 1), 99);
    EXPECT_EQ(image.row(1)[3], 99);
    EXPECT_EQ(image.pixels().size(), 8u);
}

}  // namespace
}  // namespace toolkit
