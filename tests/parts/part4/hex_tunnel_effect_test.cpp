#include "parts/part4/hex_tunnel_effect.h"

#include <gtest/gtest.h>

#include "part4_fixture.h"

namespace {

using parts::part4::HexTunnelEffect;
using Rgb = HexTunnelEffect::Rgb;

struct HexTunnel : testing::Test {
    HexTunnel() {
        part4_test::load_part4_blocks(h);
        band = support::unpacked(art::part4::band_picture(), art::part4::kBandPictureSize);
    }
    uint8_t band_pixel(int x, int y) const { return band[768 + size_t(y) * 320 + size_t(x)]; }
    // Rows of the page that hold exactly band row `band_row`.
    bool row_is_band(uint16_t page, int y, int band_row) const {
        for (int x = 0; x < 320; ++x)
            if (h.planar_pixel(page, x, y) != band_pixel(x, band_row) + 200) return false;
        return true;
    }
    bool row_is_black(uint16_t page, int y) const {
        for (int x = 0; x < 320; ++x)
            if (h.planar_pixel(page, x, y) != 0) return false;
        return true;
    }

    support::PartHarness h;
    std::vector<uint8_t> band;
    HexTunnelEffect hex{h.shared_blocks()};
};

TEST_F(HexTunnel, ColourRampRunsUpDownUpDown) {
    h.call(hex, 0);
    const auto& ramp = hex.colour_ramp();
    struct {
        int entry;
        Rgb colour;
    } cases[] = {{0, {0, 63, 63}},  {15, {30, 3, 33}},  {16, {32, 3, 31}},
                 {31, {62, 63, 1}}, {32, {62, 63, 1}},  {63, {0, 63, 63}},
                 {64, {0, 63, 63}}, {127, {0, 63, 63}}, {113, {28, 7, 35}}};
    for (const auto& c : cases) EXPECT_EQ(ramp[size_t(c.entry)], c.colour) << c.entry;
}

TEST_F(HexTunnel, SetUpEntersTheUnchainedModeAndKeepsTheBandAboveThePages) {
    h.call(hex, 0);
    EXPECT_FALSE(h.vga().sequencer().chain4());
    EXPECT_EQ(h.vga().sequencer().map_mask(), 0x0F) << "the reveal sets all planes";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(h.dac(uint8_t(200 + i)).r, band[size_t(i) * 3]) << i;
        EXPECT_EQ(h.dac(uint8_t(200 + i)).b, band[size_t(i) * 3 + 2]) << i;
    }
    for (int y : {0, 37, 99})
        for (int x : {0, 1, 2, 3, 161, 319})
            EXPECT_EQ(h.planar_pixel(0x8000, x, y), band_pixel(x, y) + 200) << x << ", " << y;
}

TEST_F(HexTunnel, FirstRevealShowsTheBlackPageAndDrawsBandRowZero) {
    h.call(hex, 0);
    EXPECT_EQ(h.vga().crtc().start_address(), 0x4000);
    EXPECT_TRUE(row_is_band(0x0000, 50, 0));
    for (int y : {49, 51, 52, 149}) EXPECT_TRUE(row_is_black(0x0000, y)) << y;
}

// After the calls 0..t the page drawn last holds every row reached so far.
TEST_F(HexTunnel, RevealFillsEvenRowsDownThenOddRowsUp) {
    struct {
        uint16_t t;
        int odd_rows;  // odd rows from 149 up
    } cases[] = {{49, 0}, {50, 1}, {99, 50}};
    for (const auto& c : cases) {
        HexTunnelEffect fresh{h.shared_blocks()};
        h.call_ticks(fresh, 0, c.t);
        uint16_t page = c.t % 2 == 0 ? 0x0000 : 0x4000;
        for (int i = 0; i < 50; ++i) {
            EXPECT_TRUE(row_is_band(page, 50 + 2 * i, 2 * i))
                << "t " << c.t << " row " << 50 + 2 * i;
            int odd = 149 - 2 * i;
            if (i < c.odd_rows)
                EXPECT_TRUE(row_is_band(page, odd, 99 - 2 * i)) << "t " << c.t << " row " << odd;
            else
                EXPECT_TRUE(row_is_black(page, odd)) << "t " << c.t << " row " << odd;
        }
    }
}

TEST_F(HexTunnel, SegmentsGrowHoldAndDropFromTheFarEnd) {
    struct {
        uint16_t t;
        int16_t skip, count;
    } cases[] = {{100, 0, 1}, {159, 0, 15}, {543, 0, 15}, {544, 1, 14}, {599, 14, 1}, {600, 15, 0}};
    for (const auto& c : cases) {
        auto s = HexTunnelEffect::segments(c.t);
        EXPECT_EQ(s.skip, c.skip) << c.t;
        EXPECT_EQ(s.count, c.count) << c.t;
    }
}

TEST_F(HexTunnel, Tick100WritesABlackPaletteAndOneSegmentInColourOne) {
    h.call_ticks(hex, 98, 99);
    h.call(hex, 100);
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(h.dac(uint8_t(i)), (pc::vga::DacColour{0, 0, 0})) << i;
    // Computed for the next frame: colour 1 is entry 64 at 0/256, colour 16 entry 49 at 225/256.
    const auto& next = hex.work_palette();
    EXPECT_EQ((std::array{next[0], next[1], next[2]}), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ((std::array{next[45], next[46], next[47]}), (std::array<uint8_t, 3>{24, 6, 30}));
    int colour_one = 0, others = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            uint8_t p = h.planar_pixel(0x0000, x, y);
            colour_one += p == 1;
            others += p >= 2 && p < 200;
        }
    EXPECT_GT(colour_one, 100);
    EXPECT_EQ(others, 0);
}

// An overtaken window: the set-up, then a frame with no segment over the band.
TEST_F(HexTunnel, LateFirstCallClearsAllPlanesAndCopiesTheBand) {
    h.call(hex, 650);
    for (int y = 0; y < 200; ++y) {
        bool band_row = y >= 50 && y < 150;
        EXPECT_TRUE(band_row ? row_is_band(0x0000, y, y - 50) : row_is_black(0x0000, y)) << y;
    }
}

}  // namespace
