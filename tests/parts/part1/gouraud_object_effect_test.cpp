#include "parts/part1/gouraud_object_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "art/part1.h"
#include "support/part_harness.h"

namespace parts::part1 {
namespace {

constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;

class GouraudObjectTest : public testing::Test {
  protected:
    GouraudObjectTest() { h.add_shared_block(runtime::SharedBlock::a); }

    // The DAC loads among the recorded port writes: first colour and value count of each.
    struct DacLoad {
        uint8_t first;
        size_t values;
    };
    static std::vector<DacLoad> dac_loads(const std::vector<pc::TraceRecord>& writes) {
        std::vector<DacLoad> loads;
        for (const pc::TraceRecord& w : writes) {
            if (w.port_or_vector == kDacWriteIndex) loads.push_back({uint8_t(w.value), 0});
            if (w.port_or_vector == kDacData && !loads.empty()) ++loads.back().values;
        }
        return loads;
    }
    uint8_t work_pixel(int x, int y) {
        return h.machine().memory().read8(h.shared_blocks().shared_block_a(),
                                          uint16_t(y * 320 + x));
    }
    // Bounding box of the non-zero pixels on the screen.
    struct Box {
        int left = 320, top = 200, right = -1, bottom = -1, pixels = 0;
    };
    Box drawn() const {
        Box b;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (h.chained_pixel(x, y)) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                    ++b.pixels;
                }
        return b;
    }

    support::PartHarness h;
    GouraudObjectEffect object{h.shared_blocks()};
};

std::array<uint8_t, 576> faded_palette(uint16_t frames_drawn) {
    std::array<uint8_t, 576> out{};
    std::span<const uint8_t> palette = art::part1::object_palette();
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t((palette[i] * 4 * frames_drawn) >> 8);
    return out;
}

TEST_F(GouraudObjectTest, SetUpBlackensItsColoursAndSetsTheWipeColour) {
    h.call(object, 0);
    for (int c = 0; c <= 192; ++c) ASSERT_EQ(h.dac(uint8_t(c)), (pc::vga::DacColour{0, 0, 0}));
    EXPECT_EQ(h.dac(255), (pc::vga::DacColour{38, 0, 0}));
    // The first frame is on the screen, drawn in black.
    EXPECT_GT(drawn().pixels, 1000);
    EXPECT_EQ(h.chained_pixel(160, 100), work_pixel(160, 100));
}

TEST_F(GouraudObjectTest, FadesInByFourPerDrawnFrameThenLoadsThePaletteOnce) {
    h.call(object, 0);
    h.record_ports();
    for (uint16_t t = 1; t <= 140; ++t) {
        h.call(object, t);
        if (t == 20) {
            std::array<uint8_t, 768> dac = h.dac_palette();
            std::array<uint8_t, 576> expected = faded_palette(10);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), dac.begin()));
        }
    }
    std::vector<DacLoad> loads = dac_loads(h.take_port_writes());
    ASSERT_EQ(loads.size(), 64u);  // frames 1..63 fade, frame 64 loads the whole palette
    for (size_t i = 0; i + 1 < loads.size(); ++i) {
        EXPECT_EQ(loads[i].first, 0);
        EXPECT_EQ(loads[i].values, 576u);
    }
    EXPECT_EQ(loads.back().values, 193u * 3);
    std::span<const uint8_t> palette = art::part1::object_palette();
    std::array<uint8_t, 768> dac = h.dac_palette();
    EXPECT_TRUE(std::equal(palette.begin(), palette.begin() + 576, dac.begin()));
    EXPECT_EQ(h.dac(192), (pc::vga::DacColour{0, 0, 0}));
}

TEST_F(GouraudObjectTest, OddTicksDrawNothing) {
    h.call(object, 10);
    h.record_ports();
    h.call(object, 11);
    EXPECT_TRUE(h.take_port_writes().empty());
}

TEST_F(GouraudObjectTest, LateFirstCallStartsTheFadeThere) {
    h.call(object, 700);  // frame 350 is the first drawn
    h.call(object, 740);
    EXPECT_EQ(h.dac_palette()[191 * 3 + 1], faded_palette(20)[191 * 3 + 1]);
    // From tick 760 on the frame stands still at 380, and so does the fade.
    h.call(object, 760);
    h.call(object, 798);
    std::array<uint8_t, 768> dac = h.dac_palette();
    std::array<uint8_t, 576> expected = faded_palette(30);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), dac.begin()));
}

TEST_F(GouraudObjectTest, FirstCallPastTheWindowStaysBlack) {
    h.call(object, 900);
    h.call(object, 1200);
    for (int c = 0; c <= 192; ++c) ASSERT_EQ(h.dac(uint8_t(c)), (pc::vga::DacColour{0, 0, 0}));
    EXPECT_GT(drawn().pixels, 1000);  // the standing frame, in black
}

TEST_F(GouraudObjectTest, EveryTurnStaysOnScreenInTheShadeRange) {
    for (uint16_t a = 0; a < art::part1::kTurnPositions; a += 5) {
        h.call(object, uint16_t(2 * a));
        Box box = drawn();
        ASSERT_GE(box.left, 64) << a;
        ASSERT_LE(box.right, 263) << a;
        ASSERT_GE(box.top, 23) << a;
        ASSERT_LE(box.bottom, 185) << a;
        for (int y = box.top; y <= box.bottom; ++y)
            for (int x = box.left; x <= box.right; ++x) {
                uint8_t c = h.chained_pixel(x, y);
                ASSERT_TRUE(c == 0 || (c >= 58 && c <= 109) || c == 90 || c == 120)
                    << a << " " << x << "," << y << " " << int(c);
            }
    }
}

}  // namespace
}  // namespace parts::part1
