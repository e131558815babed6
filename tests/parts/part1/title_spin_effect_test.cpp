#include "parts/part1/title_spin_effect.h"

#include <gtest/gtest.h>

#include "art/part1.h"
#include "support/part_harness.h"

namespace parts::part1 {
namespace {

using Corners = std::array<toolkit::ScreenVertex, 4>;
constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint8_t kBackground = 255;

class TitleSpinTest : public testing::Test {
  protected:
    TitleSpinTest() { h.add_shared_block(runtime::SharedBlock::a); }

    uint8_t texel(int u, int v) const { return art::part1::spin_texture()[size_t(v * 200 + u)]; }
    // The start addresses written in the recorded port writes.
    static std::vector<uint16_t> start_addresses(const std::vector<pc::TraceRecord>& writes) {
        std::vector<uint16_t> addresses;
        uint16_t high = 0;
        for (const pc::TraceRecord& w : writes) {
            if (w.port_or_vector != kCrtcIndex) continue;
            if ((w.value & 0xFF) == 0x0C) high = uint16_t(w.value & 0xFF00);
            if ((w.value & 0xFF) == 0x0D) addresses.push_back(uint16_t(high | w.value >> 8));
        }
        return addresses;
    }
    void expect_end_picture() const {
        for (int v = 0; v < 80; v += 7)
            for (int u = 0; u < 200; u += 3)
                ASSERT_EQ(h.chained_pixel(60 + u, 60 + v), texel(u, v)) << u << "," << v;
        EXPECT_EQ(h.chained_pixel(59, 60), kBackground);
        EXPECT_EQ(h.chained_pixel(260, 139), kBackground);
        EXPECT_EQ(h.chained_pixel(160, 59), kBackground);
        EXPECT_EQ(h.chained_pixel(160, 140), kBackground);
        EXPECT_EQ(h.chained_pixel(0, 0), kBackground);
        EXPECT_EQ(h.chained_pixel(319, 199), kBackground);
    }

    support::PartHarness h;
    TitleSpinEffect title{h.shared_blocks()};
};

TEST(TitleSpinCorners, GrowFromAFewPixelsToTheNativeSize) {
    EXPECT_EQ(TitleSpinEffect::spin_corners(0),
              (Corners{{{158, 99}, {162, 100}, {162, 101}, {158, 100}}}));
    EXPECT_EQ(TitleSpinEffect::spin_corners(175),
              (Corners{{{60, 60}, {259, 60}, {259, 139}, {60, 139}}}));
}

TEST(TitleSpinCorners, StayOnScreenWithNoFlatTriangle) {
    for (uint16_t t = 0; t <= TitleSpinEffect::kLastSpinTick; ++t) {
        Corners c = TitleSpinEffect::spin_corners(t);
        for (const toolkit::ScreenVertex& v : c) {
            ASSERT_TRUE(v.x >= 0 && v.x < 320 && v.y >= 0 && v.y < 200) << t;
        }
        auto height = [&](int a, int b, int d) {
            return std::max({c[a].y, c[b].y, c[d].y}) - std::min({c[a].y, c[b].y, c[d].y});
        };
        ASSERT_GT(height(0, 1, 2), 0) << t;
        ASSERT_GT(height(0, 2, 3), 0) << t;
    }
}

TEST_F(TitleSpinTest, SetUpLoadsTheTitlePalette) {
    h.call(title, 0);
    std::span<const uint8_t> palette = art::part1::title_palette();
    std::array<uint8_t, 768> dac = h.dac_palette();
    EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 768, dac.begin()));
    EXPECT_EQ(h.dac(255), (pc::vga::DacColour{38, 0, 0}));
}

TEST_F(TitleSpinTest, LastSpinFrameAndTheEndPictureShowTheTextureAt60_60) {
    h.call(title, 0);
    EXPECT_EQ(h.chained_pixel(0, 0), kBackground);
    h.call(title, 175);
    for (int u = 0; u < 200; ++u)
        ASSERT_EQ(h.chained_pixel(60 + u, 60), texel(int((0x8000 + u * 0xFEB8) >> 16), 0)) << u;
    EXPECT_EQ(h.chained_pixel(59, 100), kBackground);
    EXPECT_EQ(h.chained_pixel(260, 100), kBackground);

    h.call(title, 176);
    expect_end_picture();
}

TEST_F(TitleSpinTest, HoldDrawsOnceAndReturnsAtOnce) {
    h.call(title, 0);
    h.call(title, 176);
    h.machine().write8(0xA000, 0, 0x11);
    h.record_ports();
    pc::Ticks before = h.machine().now();
    h.call_ticks(title, 177, 199);
    EXPECT_TRUE(h.take_port_writes().empty());
    EXPECT_EQ(h.machine().now(), before);  // not even a retrace poll
    EXPECT_EQ(h.chained_pixel(0, 0), 0x11);
}

TEST_F(TitleSpinTest, ScrollsEightRowsATickThroughTheStartAddress) {
    h.call(title, 0);
    h.call(title, 176);
    h.record_ports();
    h.call(title, 200);
    h.call(title, 201);
    h.call(title, 224);
    EXPECT_EQ(start_addresses(h.take_port_writes()), (std::vector<uint16_t>{0, 640, 15360}));
}

TEST_F(TitleSpinTest, OvertakenFirstCallDrawsTheEndPictureAndScrolls) {
    h.record_ports();
    h.call(title, 224);
    EXPECT_EQ(start_addresses(h.take_port_writes()), (std::vector<uint16_t>{15360}));
    h.machine().out16(kCrtcIndex, 0x000C);
    h.machine().out16(kCrtcIndex, 0x000D);
    expect_end_picture();
}

}  // namespace
}  // namespace parts::part1
