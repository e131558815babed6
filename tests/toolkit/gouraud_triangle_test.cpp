#include "toolkit/gouraud_triangle.h"

#include <gtest/gtest.h>

#include <vector>
#include "support/case_name.h"

namespace toolkit {
namespace {

class GouraudTest : public testing::Test {
  protected:
    std::vector<uint8_t> frame = std::vector<uint8_t>(0x10000, 0);
    Segment target() { return Segment::of_buffer(frame); }
    std::vector<uint8_t> row(int y, int x0, int x1, uint16_t pitch = 320) const {
        return {frame.begin() + y * pitch + x0, frame.begin() + y * pitch + x1 + 1};
    }
};

struct SpanCase {
    int16_t x_long, x_short;
    uint8_t colour_long, colour_short;
    int first;  // leftmost column
    std::vector<uint8_t> pixels;
};

class GouraudSpanTest : public GouraudTest, public testing::WithParamInterface<SpanCase> {};

TEST_P(GouraudSpanTest, RampsFromTheLeftEndPlusHalf) {
    const SpanCase& c = GetParam();
    fill_gouraud_span(target(), c.x_long, c.x_short, c.colour_long, c.colour_short, 320 * 7);
    int last = c.first + int(c.pixels.size()) - 1;
    EXPECT_EQ(row(7, c.first, last), c.pixels);
    EXPECT_EQ(frame[7 * 320 + c.first - 1], 0);
    EXPECT_EQ(frame[7 * 320 + last + 1], 0);
}

INSTANTIATE_TEST_SUITE_P(Spans, GouraudSpanTest,
                         testing::Values(
                             // half a colour a pixel, down and up
                             SpanCase{10, 19, 10, 5, 10, {10, 10, 9, 9, 8, 8, 7, 7, 6, 6}},
                             SpanCase{10, 19, 5, 10, 10, {5, 6, 6, 7, 7, 8, 8, 9, 9, 10}},
                             // the short edge on the left: drawn from its end with its colour
                             SpanCase{19, 10, 5, 10, 10, {10, 10, 9, 9, 8, 8, 7, 7, 6, 6}},
                             // one pixel takes the left colour whatever the other
                             SpanCase{40, 40, 77, 3, 40, {77}},
                             // equal colours: the half never carries
                             SpanCase{1, 6, 200, 200, 1, {200, 200, 200, 200, 200, 200}},
                             // steps of more than one colour
                             SpanCase{0, 2, 20, 26, 0, {20, 22, 24}}),
                         support::CaseName{});

TEST(GouraudColourStep, NegativeStepsAreTheTwosComplementOfTheMagnitude) {
    EXPECT_EQ(colour_step(-5, 10), 0xFF80);  // integer byte -1, fraction 256 - 128
    EXPECT_EQ(colour_step(5, 10), 0x0080);
    EXPECT_EQ(colour_step(-12, 5), ColourRamp(-0x0266));  // 2 and 102/256
    EXPECT_EQ(colour_step(46, 1), 0x2E00);
    EXPECT_EQ(colour_step(-128, 1), 0x8000);  // differences are signed bytes
    EXPECT_EQ(colour_step(0, 7), 0);
}

TEST_F(GouraudTest, OneRowTriangleUsesTheFirstAndThirdGivenVertices) {
    fill_gouraud_triangle(target(), 320, {2, 50, 10}, {100, 50, 99}, {11, 50, 5});
    EXPECT_EQ(row(50, 2, 11), (std::vector<uint8_t>{10, 10, 9, 9, 8, 8, 7, 7, 6, 6}));
    EXPECT_EQ(frame[50 * 320 + 12], 0);
    EXPECT_EQ(frame[49 * 320 + 5], 0);
    EXPECT_EQ(frame[51 * 320 + 5], 0);
}

TEST_F(GouraudTest, CoversTopToBottomRowAndRampsTheLongEdge) {
    // A left-hand vertical long edge from colour 60 down to 80 over 10 rows: 11 units.
    fill_gouraud_triangle(target(), 320, {20, 10, 60}, {20, 20, 80}, {30, 15, 70});
    for (int y = 10; y <= 20; ++y) {
        uint8_t expected = uint8_t(((60 << 8) + 0x80 + (y - 10) * ((20 << 8) / 11)) >> 8);
        EXPECT_EQ(frame[y * 320 + 20], expected) << y;
    }
    EXPECT_EQ(frame[20 * 320 + 20], 78);  // never quite reaches the bottom colour
    EXPECT_EQ(frame[9 * 320 + 20], 0);
    EXPECT_EQ(frame[21 * 320 + 20], 0);
    EXPECT_EQ(frame[15 * 320 + 30], 70);  // the middle vertex's own colour
}

TEST_F(GouraudTest, FlatTopStartsTheShortEdgeAtTheMiddleVertex) {
    // The tie on y = 5 exchanges the first two: the long edge starts at (13, 5) in colour 64,
    // the short edge at (10, 5) in its own colour 60, not the long edge's.
    fill_gouraud_triangle(target(), 320, {10, 5, 60}, {13, 5, 64}, {10, 9, 60});
    EXPECT_EQ(row(5, 10, 13), (std::vector<uint8_t>{60, 61, 62, 63}));
}

TEST_F(GouraudTest, PitchOf160) {
    fill_gouraud_triangle(target(), 160, {0, 0, 30}, {159, 0, 30}, {0, 3, 30});
    EXPECT_EQ(frame[159], 30);
    EXPECT_EQ(frame[160], 30);  // row 1 starts 160 bytes in
    EXPECT_EQ(frame[3 * 160], 30);
    EXPECT_EQ(frame[3 * 160 + 1], 0);
    EXPECT_EQ(frame[4 * 160], 0);
}

}  // namespace
}  // namespace toolkit
