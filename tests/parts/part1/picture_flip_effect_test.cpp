#include "parts/part1/picture_flip_effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/case_name.h"
#include "support/part_harness.h"

namespace parts::part1 {
namespace {

// A picture whose every pixel names its column (1 + x / 2) or its row (1 + y), never 0.
enum class Pattern { columns, rows };

uint8_t pattern_pixel(Pattern p, int x, int y) {
    return uint8_t(p == Pattern::columns ? 1 + x / 2 : 1 + y);
}

std::vector<uint8_t> picture_block(Pattern p) {
    std::vector<uint8_t> block(0x10000, 0);
    for (int i = 0; i < 768; ++i) block[size_t(i)] = uint8_t(i % 64);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) block[size_t(768 + y * 320 + x)] = pattern_pixel(p, x, y);
    return block;
}

// A harness with the work buffer and the patterned picture in shared_block_b.
struct FlipRig {
    explicit FlipRig(Pattern p = Pattern::columns) {
        h.add_shared_block(runtime::SharedBlock::a);
        h.add_shared_block(runtime::SharedBlock::b, picture_block(p));
    }

    struct Box {
        int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
        int lit = 0;
        friend bool operator==(const Box&, const Box&) = default;
    };
    // The lit pixels' bounding box and count.
    Box lit_box() const {
        Box b;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (h.chained_pixel(x, y))
                    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y),
                         b.lit + 1};
        return b;
    }

    support::PartHarness h;
    PictureFlipEffect flip{h.shared_blocks()};
};

using Box = FlipRig::Box;

TEST(PictureFlip, SetUpLoadsThePicturesPalette) {
    FlipRig rig;
    support::PartHarness& h = rig.h;
    h.call(rig.flip, 0);
    EXPECT_EQ(h.dac(5).r, 15);
    EXPECT_EQ(h.dac(5).g, 16);
    EXPECT_EQ(h.dac(255).b, 767 % 64);
}

struct ApproachCase {
    uint16_t t;
    int x0, y0, x1, y1;  // the picture's first and last column and row on the screen
};

class PictureApproachTest : public testing::TestWithParam<ApproachCase> {};

TEST_P(PictureApproachTest, PictureLiesWhereItsCornersProject) {
    const ApproachCase& c = GetParam();
    FlipRig rig;
    support::PartHarness& h = rig.h;
    h.call(rig.flip, c.t);
    Box box = rig.lit_box();
    EXPECT_EQ(box, (Box{c.x0, c.y0, c.x1, c.y1, (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1)}));
    EXPECT_EQ(h.chained_pixel(c.x0, c.y0), 1) << "column 0 first";
}

INSTANTIATE_TEST_SUITE_P(Ticks, PictureApproachTest,
                         testing::Values(ApproachCase{0, 147, 92, 172, 108},
                                         ApproachCase{35, 145, 71, 174, 91},
                                         ApproachCase{209, 9, 0, 310, 186}),
                         support::CaseName{});

TEST(PictureFlip, HoldShowsThePictureOnEveryCall) {
    FlipRig rig;
    support::PartHarness& h = rig.h;
    h.call(rig.flip, 210);
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 320; x += 3)
            ASSERT_EQ(h.chained_pixel(x, y), pattern_pixel(Pattern::columns, x, y));
    h.machine().write8(0xA000, 1000, 0);
    h.call(rig.flip, 309);
    EXPECT_EQ(h.chained_pixel(1000 % 320, 1000 / 320), pattern_pixel(Pattern::columns, 40, 3));
}

struct FlipCase {
    uint16_t u;
    int x0, y0, w, h;             // the lit rectangle; w = 0 for a black frame
    int first_column, first_row;  // what its top-left pixel shows
};

class PictureFlipPhaseTest : public testing::TestWithParam<FlipCase> {};

// Negative widths mirror left to right, negative heights turn the picture upside down.
TEST_P(PictureFlipPhaseTest, SizesAndMirroring) {
    const FlipCase& c = GetParam();
    for (Pattern p : {Pattern::columns, Pattern::rows}) {
        FlipRig rig(p);
        rig.h.call(rig.flip, uint16_t(PictureFlipEffect::kFlipStart + c.u));
        Box box = rig.lit_box();
        if (c.w == 0) {
            EXPECT_EQ(box.lit, 0);
            continue;
        }
        EXPECT_EQ(box, (Box{c.x0, c.y0, c.x0 + c.w - 1, c.y0 + c.h - 1, c.w * c.h}));
        EXPECT_EQ(rig.h.chained_pixel(c.x0, c.y0), pattern_pixel(p, c.first_column, c.first_row));
    }
}

INSTANTIATE_TEST_SUITE_P(U, PictureFlipPhaseTest,
                         testing::Values(FlipCase{0, 0, 0, 320, 200, 0, 0},
                                         FlipCase{80, 0, 0, 0, 0, 0, 0},
                                         FlipCase{100, 99, 0, 122, 200, 319, 199},
                                         FlipCase{160, 0, 69, 320, 62, 319, 0},
                                         FlipCase{549, 126, 97, 69, 6, 319, 199}),
                         support::CaseName{});

TEST(PictureFlipTables, WidthsAndHeightsAreCosines) {
    EXPECT_EQ(PictureFlipEffect::flip_width(0), 320);
    EXPECT_EQ(PictureFlipEffect::flip_width(100), -122);
    EXPECT_EQ(PictureFlipEffect::flip_height(100), -200);
    EXPECT_EQ(PictureFlipEffect::flip_width(549), -69);
    EXPECT_EQ(PictureFlipEffect::flip_height(549), -6);
    // Far past the window the tables are read modulo their lengths.
    EXPECT_EQ(PictureFlipEffect::flip_width(65535), PictureFlipEffect::flip_width(65535 % 320));
}

}  // namespace
}  // namespace parts::part1
