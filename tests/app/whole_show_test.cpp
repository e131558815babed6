#include <gtest/gtest.h>

#include "app/both_hosts.h"
#include "app/show.h"
#include "pc/bios.h"
#include "pc/dos/dos.h"

namespace app {
namespace {

// The whole show, main run and credits, under each host: it runs to its end, nothing is
// printed, and the machine is left as the hosts promise the launcher.
class WholeShow : public testing::TestWithParam<Sound> {};

TEST_P(WholeShow, RunsToItsEndAndPutsTheMachineBack) {
    Show show(built_in_show(GetParam()));
    pc::Machine& m = show.machine();
    pc::FarPtr clock_vector = m.vector(0x60);
    pc::FarPtr timer_vector = m.vector(0x08);
    uint16_t free_before = m.component<pc::dos::Dos>().arena().largest_free().largest;
    std::string console;
    m.set_console_sink([&](const std::string& s) { console += s; });
    // Only the machine's course is checked here: no picture or sample need be made.
    show.set_pixel_demand(nothing_wanted);
    show.set_sample_demand(nothing_wanted);
    RunPoint last{};
    uint64_t frames = 0;
    show.set_frame_observer([&](const pc::Frame&, const RunPoint& p) {
        last = p;
        ++frames;
    });

    ASSERT_TRUE(show.run());
    EXPECT_EQ(console, "");
    EXPECT_EQ(last.run, Run::Credits);
    EXPECT_GE(last.tick, 5950);
    // 18024 + 5950 ticks of music at about 70 a second, 70.09 frames a second
    EXPECT_NEAR(double(frames), (18024.0 + 5950.0) / 70.2 * 70.09, 400.0);
    EXPECT_EQ(m.vector(0x60), clock_vector);
    EXPECT_EQ(m.vector(0x08), timer_vector);
    EXPECT_EQ(m.pit().divisor(), 0x10000u);
    EXPECT_EQ(m.stray_calls(), 0u);
    EXPECT_EQ(m.component<pc::dos::Dos>().arena().largest_free().largest, free_before);
}

INSTANTIATE_TEST_SUITE_P(BothHosts, WholeShow, testing::Values(Sound::Gus, Sound::Lpt),
                         host_case_name);

}  // namespace
}  // namespace app
