#include "parts/part4/picture_unfold_effect.h"

#include <gtest/gtest.h>

#include "part4_fixture.h"
#include "runtime/timeline_entry.h"
#include "support/case_name.h"

namespace {

using parts::part4::PictureUnfoldEffect;
using RowSlot = PictureUnfoldEffect::RowSlot;

struct SlotCase {
    uint16_t t;
    int slot;
    RowSlot expected;
};

class UnfoldSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(UnfoldSlots, RowNearestTheCentreLineWinsItsSlot) {
    const SlotCase& c = GetParam();
    EXPECT_EQ(PictureUnfoldEffect::row_slots(c.t)[size_t(c.slot)], c.expected)
        << "t " << c.t << ", slot " << c.slot;
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, UnfoldSlots,
    testing::Values(SlotCase{0, 80, {18, 3, 160}},  // rows 0..2 fall here too, hidden
                    SlotCase{0, 99, {15, 99, 224}}, SlotCase{0, 79, {0, 0, 0}},
                    SlotCase{0, 0, {0, 0, 0}}, SlotCase{200, 0, {0, 0, 0}},
                    SlotCase{200, 1, {92, 0, 0}}, SlotCase{200, 99, {46, 99, 32}},
                    SlotCase{249, 0, {93, 0, 0}}, SlotCase{249, 50, {93, 50, 0}},
                    SlotCase{249, 99, {91, 99, 0}}, SlotCase{250, 99, {93, 99, 0}},
                    SlotCase{40000, 37, {93, 37, 0}}),
    support::CaseName{});

struct PictureUnfold : testing::Test {
    PictureUnfold() {
        part4_test::load_part4_blocks(h);
        picture = support::unpacked(art::part4::end_picture(), art::part4::kEndPictureSize);
    }
    uint8_t picture_pixel(int x, int y) const { return picture[768 + size_t(y) * 186 + size_t(x)]; }
    bool screen_is_flat_picture() const {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                bool inside = x >= 67 && x <= 252;
                if (inside && h.chained_pixel(x, y) != picture_pixel(x - 67, y)) return false;
            }
        return true;
    }

    support::PartHarness h;
    std::vector<uint8_t> picture;
    PictureUnfoldEffect unfold{h.shared_blocks()};
};

TEST_F(PictureUnfold, SetUpLoadsThePaletteAndSevenDarkerCopies) {
    h.call(unfold, 0);
    for (int k = 0; k < 8; ++k)
        for (int i : {0, 5, 28, 31}) {
            pc::vga::DacColour c = h.dac(uint8_t(32 * k + i));
            EXPECT_EQ(c.r, uint8_t(picture[size_t(i) * 3] * (256 - 32 * k) >> 8)) << k << " " << i;
            EXPECT_EQ(c.b, uint8_t(picture[size_t(i) * 3 + 2] * (256 - 32 * k) >> 8))
                << k << " " << i;
        }
}

TEST_F(PictureUnfold, FirstFrameDrawsOnlyTheRowsNearTheCentreLine) {
    h.call(unfold, 0);
    for (int y = 0; y < 200; ++y) {
        int lit = 0;
        for (int x = 0; x < 320; ++x) lit += h.chained_pixel(x, y) != 0;
        if (y < 80 || y >= 120) {
            ASSERT_EQ(lit, 0) << "row " << y;
        }
    }
    // Slot 99 draws source row 99 at half-width 15 with shade 224: pixel j from column 6j.
    for (int j = 0; j < 30; ++j)
        ASSERT_EQ(h.chained_pixel(145 + j, 99), picture_pixel(j * 6 + (j * 13107 >> 16), 99) + 224)
            << j;
    EXPECT_EQ(h.chained_pixel(144, 99), 0);
    EXPECT_EQ(h.chained_pixel(145, 100), picture_pixel(0, 100) + 224);
}

TEST_F(PictureUnfold, FromTick250TheFramesDrawTheFlatPicture) {
    h.call(unfold, 250);
    EXPECT_TRUE(screen_is_flat_picture());
}

// The end action's call: the flat picture at once, nothing else touched.
TEST_F(PictureUnfold, FinalFrameTickCopiesTheFlatPictureAndNothingElse) {
    h.call(unfold, 249);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) h.machine().write8(0xA000, uint16_t(y * 320 + x), 5);
    h.call(unfold, runtime::kFinalFrameTick);
    EXPECT_TRUE(screen_is_flat_picture());
    for (int y = 0; y < 200; ++y)
        for (int x : {0, 66, 253, 319}) ASSERT_EQ(h.chained_pixel(x, y), 5) << x << ", " << y;
}

}  // namespace
