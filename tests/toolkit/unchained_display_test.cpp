#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "support/part_harness.h"
#include "toolkit/palette.h"
#include "toolkit/planar_pages.h"
#include "toolkit/planar_span.h"
#include "toolkit/polygon_fill.h"
#include "toolkit/retrace.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace toolkit {
namespace {

class UnchainedTest : public testing::Test {
  protected:
    UnchainedTest() { set_unchained_mode(h.machine()); }

    // Which pixels of a planar row are set to `colour`, as a string of '#' and '.'.
    std::string row_pixels(uint16_t page, int y, int width, uint8_t colour) {
        std::string s;
        for (int x = 0; x < width; ++x) s += h.planar_pixel(page, x, y) == colour ? '#' : '.';
        return s;
    }

    // The map masks written, in order.
    std::vector<uint8_t> map_masks(const std::vector<pc::TraceRecord>& writes) {
        std::vector<uint8_t> masks;
        for (const auto& w : writes)
            if (w.port_or_vector == kSequencerIndex && (w.value & 0xFF) == kSeqMapMask)
                masks.push_back(uint8_t(w.value >> 8));
        return masks;
    }

    support::PartHarness h;
};

TEST_F(UnchainedTest, ModeClearsAllPlanesAndLeavesTheRegistersUnchained) {
    support::PartHarness fresh;
    // Dirt written unchained into all four planes at once, at plane offsets that are not
    // multiples of 4: the chained mode-13h clear does not reach them.
    set_unchained_mode(fresh.machine());
    for (uint16_t off : {1, 2, 3, 0x1235, 0x7FFE, 0xFA01, 0xFFFF})
        fresh.machine().write8(0xA000, off, 0x77);
    ASSERT_EQ(fresh.plane_byte(2, 0xFFFF), 0x77);
    set_unchained_mode(fresh.machine());
    int dirty = 0;
    for (int p = 0; p < 4; ++p)
        for (uint32_t off = 0; off < 0x10000; ++off)
            dirty += fresh.plane_byte(p, uint16_t(off)) != 0;
    EXPECT_EQ(dirty, 0);
    const auto& vga = fresh.vga();
    EXPECT_EQ(vga.sequencer().map_mask(), 0x0F);
    EXPECT_FALSE(vga.sequencer().chain4());
    EXPECT_FALSE(vga.sequencer().odd_even());
    EXPECT_EQ(vga.graphics().reg(kGcMode) & 0x10, 0);
    EXPECT_EQ(vga.graphics().reg(kGcMiscellaneous) & 0x02, 0);
    EXPECT_FALSE(vga.crtc().doubleword_mode());
    EXPECT_TRUE(vga.crtc().byte_mode());
    EXPECT_EQ(vga.crtc().start_address(), 0);
    fresh.machine().write8(0xA000, 1, 9);  // byte 1 of all four planes: pixels 4..7
    EXPECT_EQ(fresh.planar_pixel(0, 4, 0), 9);
    EXPECT_EQ(fresh.planar_pixel(0, 7, 0), 9);
    EXPECT_EQ(fresh.screen().width, 320);
    EXPECT_EQ(fresh.screen().height, 200);
}

struct SpanCase {
    uint16_t left, right;
    std::string pixels;  // row 0 of the page, pixels 0..15
    std::vector<uint8_t> masks;
};

class PlanarSpanTest : public UnchainedTest, public testing::WithParamInterface<SpanCase> {};

TEST_P(PlanarSpanTest, EndBytesThroughTheirOwnMasks) {
    const SpanCase& c = GetParam();
    h.record_ports();
    fill_span_planar(h.machine(), c.left, c.right, 0, 0x4000, 0x0105);
    EXPECT_EQ(map_masks(h.take_port_writes()), c.masks);
    EXPECT_EQ(row_pixels(0x4000, 0, 16, 5), c.pixels);
    EXPECT_EQ(h.vga().sequencer().map_mask(), c.masks.back());
    EXPECT_EQ(h.planar_pixel(0, 4, 0), 0);  // nothing on the other page
}

INSTANTIATE_TEST_SUITE_P(Spans, PlanarSpanTest,
                         testing::Values(SpanCase{4, 7, "....####........", {0x0F}},
                                         SpanCase{5, 6, ".....##.........", {0x06}},
                                         SpanCase{3, 4, "...##...........", {0x08, 0x01}},
                                         SpanCase{2, 13, "..############..", {0x0F, 0x0C, 0x03}},
                                         SpanCase{0, 15, "################", {0x0F, 0x0F, 0x0F}}),
                         support::CaseName{});

TEST_F(UnchainedTest, TriangleIntoTheDrawPage) {
    Triangle t{{{10, 0}, {0, 0}, {5, 4}}};
    fill_triangle(h.machine(), t, 0x4000, 0x0C);
    EXPECT_EQ(row_pixels(0x4000, 0, 12, 12), "###########.");
    EXPECT_EQ(row_pixels(0x4000, 1, 12, 12), ".########...");
    EXPECT_EQ(row_pixels(0x4000, 4, 12, 12), ".....#......");
    EXPECT_EQ(row_pixels(0x4000, 5, 12, 12), "............");
}

TEST_F(UnchainedTest, PolygonIsClippedToTheScreen) {
    PolygonBuffers b;
    b.set({{-100, -50}, {400, -50}, {400, 250}, {-100, 250}});
    fill_polygon(h.machine(), b, 0, 3);
    int covered = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) covered += h.planar_pixel(0, x, y) == 3;
    EXPECT_EQ(covered, 320 * 200);
    EXPECT_EQ(h.plane_byte(0, 16000), 0);  // the next page stays clear
}

TEST_F(UnchainedTest, StartAddressIsTwoCrtcWordsAndShowsFromTheNextRetrace) {
    h.record_ports();
    set_start_address(h.machine(), 0x4000);
    auto writes = h.take_port_writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].port_or_vector, kCrtcIndex);
    EXPECT_EQ(writes[0].value, 0x400C);
    EXPECT_EQ(writes[1].value, 0x000D);
    wait_retrace_end(h.machine());
    wait_retrace(h.machine());
    EXPECT_EQ(h.vga().latched_start_address(), 0x4000);
}

TEST(Retrace, WaitsReturnOnTheEdges) {
    support::PartHarness h;
    wait_retrace_end(h.machine());
    EXPECT_EQ(h.machine().in8(kInputStatus1) & kVerticalRetraceBit, 0);
    pc::Ticks expected = h.vga().next_retrace_start();
    wait_retrace(h.machine());
    EXPECT_NE(h.machine().in8(kInputStatus1) & kVerticalRetraceBit, 0);
    EXPECT_GE(h.machine().now(), expected);
    EXPECT_LT(h.machine().now(), expected + 3 * pc::kPortAccessCost);
}

TEST(DacBlock, IndexThenOneDataWriteAByte) {
    support::PartHarness h;
    std::vector<uint8_t> colours{63, 0, 0, 1, 2, 3};
    h.record_ports();
    load_dac_block(h.machine(), 254, colours);
    auto writes = h.take_port_writes();
    ASSERT_EQ(writes.size(), 7u);
    EXPECT_EQ(writes[0].port_or_vector, kDacWriteIndex);
    for (size_t i = 1; i < writes.size(); ++i) EXPECT_EQ(writes[i].port_or_vector, kDacData);
    EXPECT_EQ(h.dac(254), (pc::vga::DacColour{63, 0, 0}));
    EXPECT_EQ(h.dac(255), (pc::vga::DacColour{1, 2, 3}));
}

}  // namespace
}  // namespace toolkit
