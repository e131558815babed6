#include "parts/part3/part3_program.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/part3.h"
#include "support/part_harness.h"
#include "support/unpacked_art.h"

namespace parts::part3 {
namespace {

constexpr uint16_t kStart = 8135;
constexpr uint16_t kEnd = 12610;

class Part3ProgramTest : public testing::Test {
  protected:
    // What part four starts on: mode 13h, the picture in rows 2 to 199 at x 32 to 287, black
    // beside it, and its colour map in the DAC.
    void expect_handover_screen() {
        EXPECT_TRUE(h.vga().sequencer().chain4()) << "mode 13h";
        EXPECT_EQ(h.vga().crtc().reg(0x09) & 0x1F, 1) << "200 lines, double scanned";
        std::vector<uint8_t> picture = support::pbm_pixels(art::part3::popup_picture());
        // Line k of the 198 shows picture row floor((k + 1) * 200 / 198) - 1.
        const uint32_t step = (2u << 16) / 198 + (1u << 16);
        for (int k = 0; k < 198; ++k) {
            uint32_t source = (uint32_t(k + 1) * step >> 16) - 1;
            for (int x = 0; x < 256; ++x)
                ASSERT_EQ(h.chained_pixel(32 + x, 2 + k), picture[source * 256 + size_t(x)])
                    << "line " << k << " x " << x;
            for (int x : {0, 31, 288, 319}) ASSERT_EQ(h.chained_pixel(x, 2 + k), 0);
        }
        auto file = art::part3::popup_picture();
        auto dac = h.dac_palette();
        for (size_t i = 0; i < 768; ++i) ASSERT_EQ(dac[i], file[48 + i] >> 2) << i;
    }
    support::PartHarness h;
};

TEST_F(Part3ProgramTest, RunsItsSixWindowsAndLeavesThePopupForPartFour) {
    h.clock().run_at_rate(kStart - 5);
    h.limit_run(120);
    ASSERT_EQ(h.run_part<Part3Program>("PART3.EXE"), 0);
    EXPECT_GE(h.clock().last_tick(), kEnd);
    expect_handover_screen();
}

TEST_F(Part3ProgramTest, AClockPastEveryWindowStillRunsEachModuleOnceAndExits) {
    // The fade once with local tick 365, then each module with a tick far past its window.
    h.clock().play({8500, 14000});
    h.limit_run(30);
    ASSERT_EQ(h.run_part<Part3Program>("PART3.EXE"), 0);
    expect_handover_screen();
}

TEST_F(Part3ProgramTest, AClockPastTheFadeWindowStillFadesOnceToBlack) {
    h.clock().play({8500, 8500});
    h.limit_run(0.05);
    h.record_ports();
    h.run_part<Part3Program>("PART3.EXE");
    auto writes = h.take_port_writes();
    // The first DAC load of the part is the fade's: 768 values, all black.
    size_t first = 0;
    while (first < writes.size() && writes[first].port_or_vector != 0x3C8) ++first;
    ASSERT_LT(first + 768, writes.size());
    for (size_t i = 1; i <= 768; ++i) {
        ASSERT_EQ(writes[first + i].port_or_vector, 0x3C9) << i;
        ASSERT_EQ(writes[first + i].value, 0) << i;
    }
    EXPECT_GE(h.clock().calls(), 2u) << "and the box wall after it";
}

}  // namespace
}  // namespace parts::part3
