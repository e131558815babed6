#include "parts/part3/fade_to_black_effect.h"

#include <gtest/gtest.h>

#include <array>

#include "art/part3.h"
#include "support/part_harness.h"

namespace parts::part3 {
namespace {

constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;

std::array<uint8_t, 768> stored_times(uint8_t f) {
    std::array<uint8_t, 768> out{};
    auto stored = art::part3::handover_palette();
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t((stored[i] * f) >> 8);
    return out;
}

TEST(HandoverPalette, IsPartTwosUnfoldPalette) {
    auto stored = art::part3::handover_palette();
    ASSERT_EQ(stored.size(), 768u);
    EXPECT_EQ(stored[0] | stored[1] | stored[2], 0) << "colour 0 black";
}

class FadeToBlackTest : public testing::Test {
  protected:
    support::PartHarness h;
    FadeToBlackEffect fade;
};

TEST_F(FadeToBlackTest, EveryCallRewritesTheWholeDacFromTheStoredPalette) {
    struct Case {
        uint16_t t;
        uint8_t f;
    };
    for (Case c : {Case{0, 255}, Case{100, 155}, Case{251, 4}, Case{254, 1}, Case{300, 0}}) {
        h.call(fade, c.t);
        EXPECT_EQ(h.dac_palette(), stored_times(c.f)) << "t = " << c.t;
    }
}

TEST_F(FadeToBlackTest, OneStepDimmerAtTheFirstTickAndBlackFrom251) {
    h.call(fade, 0);
    auto stored = art::part3::handover_palette();
    auto dac = h.dac_palette();
    for (size_t i = 0; i < 768; ++i) ASSERT_EQ(dac[i], stored[i] ? stored[i] - 1 : 0) << i;
    h.call(fade, 251);
    EXPECT_EQ(h.dac_palette(), (std::array<uint8_t, 768>{}));
}

TEST_F(FadeToBlackTest, WritesInOneRetraceAndLeavesPictureAndModeAlone) {
    h.machine().write8(0xA000, 1234, 77);
    h.record_ports();
    h.call(fade, 40);
    auto writes = h.take_port_writes();
    size_t index = 0, data = 0;
    for (const pc::TraceRecord& w : writes) {
        if (w.kind != pc::TraceRecord::Out) continue;
        if (w.port_or_vector == kDacWriteIndex)
            ++index;
        else if (w.port_or_vector == kDacData)
            ++data;
        else
            ADD_FAILURE() << "write to port " << std::hex << w.port_or_vector;
    }
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(data, 768u);
    EXPECT_EQ(h.machine().read8(0xA000, 1234), 77);
}

TEST_F(FadeToBlackTest, TheDacWritesFollowTheStartOfARetrace) {
    bool in_retrace_at_index_write = false;
    h.machine().set_trace([&](const pc::TraceRecord& r) {
        if (r.kind == pc::TraceRecord::Out && r.port_or_vector == kDacWriteIndex)
            in_retrace_at_index_write = h.vga().input_status_1() & 0x08;
    });
    h.call(fade, 10);
    h.machine().set_trace({});
    EXPECT_TRUE(in_retrace_at_index_write);
}

}  // namespace
}  // namespace parts::part3
