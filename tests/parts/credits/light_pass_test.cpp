#include "parts/credits/light_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/credits.h"
#include "support/part_harness.h"
#include "toolkit/planar_span.h"
#include "toolkit/planar_span_or.h"
#include "toolkit/polygon_fill_or.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::credits {
namespace {

constexpr uint8_t kGcBitMask = 0x08;

// The unchained mode with write mode 3 and set/reset 0Fh, as the passes set them for shadows.
class OrFillTest : public testing::Test {
  protected:
    OrFillTest() {
        toolkit::set_unchained_mode(h.machine());
        toolkit::update_graphics(h.machine(), toolkit::kGcMode, 0x03, 0x03);
        h.machine().out16(toolkit::kGraphicsIndex, 0x0F00);
    }

    void set_or_value(uint8_t value) {
        h.machine().out16(toolkit::kGraphicsIndex, uint16_t(value << 8 | kGcBitMask));
    }

    std::string row(int y, int width) {
        std::string s;
        for (int x = 0; x < width; ++x) {
            uint8_t p = h.planar_pixel(0, x, y);
            s += p == 0 ? '.' : p == 1 ? '1' : p == 0x41 ? 'o' : p == 0x40 ? '#' : '?';
        }
        return s;
    }

    support::PartHarness h;
};

struct SpanCase {
    uint16_t left, right;
    std::string pixels;  // row 0, pixels 0..9
};

class OrSpanTest : public OrFillTest, public testing::WithParamInterface<SpanCase> {};

// A span covers one pixel more on the right than the caller's right end, and every pixel in
// it keeps its own bits: a pixel of colour 1 becomes 41h.
TEST_P(OrSpanTest, SetsTheBitInLeftToRightPlusOne) {
    for (int x = 0; x < 10; x += 3) {
        toolkit::set_map_mask(h.machine(), uint8_t(1 << (x & 3)));
        toolkit::update_graphics(h.machine(), toolkit::kGcMode, 0x03, 0x00);
        h.machine().out16(toolkit::kGraphicsIndex, 0xFF08);
        h.machine().write8(toolkit::kVideoSegment, uint16_t(x / 4), 1);
        toolkit::update_graphics(h.machine(), toolkit::kGcMode, 0x03, 0x03);
    }
    set_or_value(0x40);
    toolkit::fill_span_or(h.machine(), GetParam().left, GetParam().right, 0);
    EXPECT_EQ(row(0, 10), GetParam().pixels);
}

// Pixels 0, 3, 6 and 9 hold colour 1 before the span.
INSTANTIATE_TEST_SUITE_P(Spans, OrSpanTest,
                         testing::Values(SpanCase{5, 5, "1..1.#o..1"}, SpanCase{4, 6, "1..1##o#.1"},
                                         SpanCase{2, 3, "1.#o#.1..1"},
                                         SpanCase{0, 8, "o##o##o##o"}),
                         [](const auto& info) {
                             return "From" + std::to_string(info.param.left) + "To" +
                                    std::to_string(info.param.right);
                         });

// The walk from the top vertex gives N - 2 triangles, each setting the bit mask once.
TEST_F(OrFillTest, PolygonOfNVerticesDrawsNMinus2Triangles) {
    for (uint16_t n : {3, 4, 7}) {
        std::vector<toolkit::ScreenVertex> outline;
        for (uint16_t i = 0; i < n; ++i)  // on a circle about (100, 100)
            outline.push_back({int16_t(std::lround(100 + 40 * std::cos(6.2832 * i / n))),
                               int16_t(std::lround(100 + 40 * std::sin(6.2832 * i / n)))});
        h.record_ports();
        toolkit::fill_polygon_or(
            h.machine(), n, [&](uint16_t i) { return outline[i]; }, 0x80);
        int triangles = 0;
        for (const auto& w : h.take_port_writes())
            if (w.port_or_vector == toolkit::kGraphicsIndex && (w.value & 0xFF) == kGcBitMask)
                ++triangles;
        EXPECT_EQ(triangles, n - 2) << n << " vertices";
    }
}

TEST_F(OrFillTest, TopVertexIsTheFirstWithTheSmallestY) {
    std::vector<toolkit::ScreenVertex> v{{5, 9}, {7, 3}, {9, 3}, {1, 4}};
    EXPECT_EQ(toolkit::top_of_polygon(4, [&](uint16_t i) { return v[i]; }), 1);
}

// --- light passes on tracks made for the test ---

// One frame of a track: pairs, intensities and shadow words.
struct TrackData {
    std::vector<int16_t> blocks;
    std::vector<uint16_t> offsets{0};
    std::vector<uint8_t> frames = std::vector<uint8_t>(LightTrack::kFrameBytes, 0);

    LightTrack view() const { return {blocks, offsets, frames}; }
    void set_pairs(std::vector<toolkit::ScreenVertex> pairs) {
        blocks = {int16_t(pairs.size() - 1)};
        for (auto p : pairs) blocks.insert(blocks.end(), {p.x, p.y});
    }
    void set_intensity(int k, uint8_t i) { frames[size_t(k)] = i; }
    void set_shadow(int k, uint8_t n, uint8_t first) {
        frames[LightTrack::kFaces + size_t(k) * 2] = n;
        frames[LightTrack::kFaces + size_t(k) * 2 + 1] = first;
    }
};

class LightPassTest : public testing::Test {
  protected:
    LightPassTest() { toolkit::set_unchained_mode(h.machine()); }

    support::PartHarness h;
    LightPalette palette{};
};

// Light A's face 0 (vertices 0, 8, 2 of the object) in colour 1 with intensity 63, and a
// triangle shadow over part of it and over the background.
TrackData object_face_with_shadow() {
    TrackData a;
    std::vector<toolkit::ScreenVertex> pairs(22, {0, 0});
    pairs[0] = {20, 10};
    pairs[8] = {60, 50};
    pairs[2] = {20, 50};
    pairs.insert(pairs.end(), {{10, 30}, {40, 30}, {10, 60}});  // shadow from pair 22
    a.set_pairs(pairs);
    a.set_intensity(0, 63);
    a.set_shadow(0, 3, 22);
    return a;
}

TEST_F(LightPassTest, PassALightsAndDrawsItsFaceThenOrsItsShadow) {
    TrackData a = object_face_with_shadow();
    LightStrengths s = LightStrengths::from_levels({64, 64, 64, 64});
    light_pass_a(h.machine(), a.view(), 0, s, palette);

    EXPECT_EQ(h.planar_pixel(0, 40, 45), 1);     // face, outside the shadow
    EXPECT_EQ(h.planar_pixel(0, 22, 35), 0x41);  // face in A's shadow
    EXPECT_EQ(h.planar_pixel(0, 12, 55), 0x40);  // background in A's shadow
    EXPECT_EQ(h.planar_pixel(0, 100, 100), 0);
    // Green: 63 x 212 >> 8 = 52 in full, 13 a quarter; blue 63 x 106 >> 8 = 26, 6.
    auto colour = [&](int c) {
        return std::vector<uint8_t>{palette[size_t(c) * 3], palette[size_t(c) * 3 + 1],
                                    palette[size_t(c) * 3 + 2]};
    };
    EXPECT_EQ(colour(1), (std::vector<uint8_t>{0, 52, 26}));
    EXPECT_EQ(colour(1 + 128), (std::vector<uint8_t>{0, 52, 26}));
    EXPECT_EQ(colour(1 + 64), (std::vector<uint8_t>{0, 13, 6}));
    EXPECT_EQ(colour(1 + 192), (std::vector<uint8_t>{0, 13, 6}));
    EXPECT_EQ(colour(2), (std::vector<uint8_t>{0, 0, 0}));

    const auto& vga = h.vga();
    EXPECT_EQ(vga.graphics().write_mode(), 0);
    EXPECT_EQ(vga.graphics().set_reset(), 0);
    EXPECT_EQ(vga.graphics().bit_mask(), 0xFF);
    EXPECT_EQ(vga.sequencer().map_mask(), 0x0F);
}

// Pass B draws only its cube, in colours 37..48, and adds red and blue; its shadow bit 7 goes
// over A's bit 6, so the background under both shadows becomes 192.
TEST_F(LightPassTest, PassBDrawsOnlyItsCubeAndItsShadowJoinsA) {
    TrackData a = object_face_with_shadow();
    TrackData b;
    std::vector<toolkit::ScreenVertex> pairs(8, {0, 0});
    pairs[1] = {200, 10};  // vertices 15, 16, 14 of face 24
    pairs[2] = {240, 10};
    pairs[0] = {200, 40};
    pairs.insert(pairs.end(), {{5, 28}, {60, 28}, {5, 70}});  // shadow from pair 8
    b.set_pairs(pairs);
    b.set_intensity(0, 40);  // lights the object's face 0 but does not draw it
    b.set_intensity(24, 63);
    b.set_shadow(0, 3, 8);
    LightStrengths s = LightStrengths::from_levels({64, 64, 64, 64});
    light_pass_a(h.machine(), a.view(), 0, s, palette);
    light_pass_b(h.machine(), b.view(), 0, s, palette);

    EXPECT_EQ(h.planar_pixel(0, 205, 15), 37);
    EXPECT_EQ(h.planar_pixel(0, 12, 55), 0xC0);  // both shadows on the background
    EXPECT_EQ(h.planar_pixel(0, 7, 30), 0x80);   // only B's
    EXPECT_EQ(h.planar_pixel(0, 40, 45), 1);
    // Face 0 by light B: red 40 x 212 >> 8 = 33 into 1 and 65, 8 into 129 and 193.
    EXPECT_EQ(palette[1 * 3], 33);
    EXPECT_EQ(palette[65 * 3], 33);
    EXPECT_EQ(palette[129 * 3], 8);
    EXPECT_EQ(palette[193 * 3], 8);
    EXPECT_EQ(palette[37 * 3], 52);  // the cube: 63 x 212 >> 8
}

// The stored data holds shadow words for faces that are turned away; those draw nothing.
TEST_F(LightPassTest, AShadowOfAFaceTurnedAwayDrawsNothing) {
    TrackData a = object_face_with_shadow();
    a.set_intensity(0, 0);
    light_pass_a(h.machine(), a.view(), 0, LightStrengths::from_levels({64, 64, 64, 64}), palette);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 70; ++x) ASSERT_EQ(h.planar_pixel(0, x, y), 0) << x << ", " << y;
    EXPECT_EQ(palette, LightPalette{});
}

struct StrengthCase {
    std::array<uint8_t, 4> levels;
    LightStrengths expected;
};

TEST(LightStrengths, BitsEightToFifteenOfTheLevelTimesItsFactor) {
    for (auto [levels, want] :
         {StrengthCase{{64, 64, 64, 64}, {212, 106, 212, 106}},
          StrengthCase{{0, 0, 0, 0}, {0, 0, 0, 0}}, StrengthCase{{1, 2, 3, 4}, {3, 3, 9, 6}},
          // A level past 64 (a module that stores a louder instrument) wraps in 16 bits.
          StrengthCase{{100, 200, 0, 0}, {75, 75, 0, 0}}}) {
        LightStrengths s = LightStrengths::from_levels(levels);
        EXPECT_EQ(s.s1, want.s1);
        EXPECT_EQ(s.s2, want.s2);
        EXPECT_EQ(s.s3, want.s3);
        EXPECT_EQ(s.s4, want.s4);
    }
}

// The stored frames: every pass vertex on the drawn area and the faces' intensities in range.
TEST(StoredLightTracks, TwoHundredFramesOfEightyFourBytes) {
    EXPECT_EQ(art::credits::light_a_frames().size(), 200u * LightTrack::kFrameBytes);
    EXPECT_EQ(art::credits::light_b_frames().size(), 200u * LightTrack::kFrameBytes);
    EXPECT_EQ(art::credits::light_a_block_offsets().size(), 200u);
    EXPECT_EQ(art::credits::light_faces().size(), 108u);
    EXPECT_EQ(art::credits::light_faces()[0], 0);
    EXPECT_EQ(art::credits::light_faces()[1], 8);
    EXPECT_EQ(art::credits::light_faces()[107], 16);
}

}  // namespace
}  // namespace parts::credits
