#include "support/part_harness.h"

#include <gtest/gtest.h>

#include "runtime/music_clock.h"

namespace support {
namespace {

TEST(ScriptedClock, TicksAndLevelsInTheHostsRegistersOthersUnchanged) {
    PartHarness h;
    h.clock().hold(1234);
    h.clock().set_levels({64, 38, 0, 7});
    pc::Regs r;
    r.dx = 0x1111;
    r.si = 0x2222;
    r.di = 0x3333;
    r.ds = 0x4444;
    r.es = 0x5555;
    h.machine().interrupt(0x60, r);
    EXPECT_EQ(r.ax, 1234);
    EXPECT_EQ(r.bx, 38 << 8 | 64);
    EXPECT_EQ(r.cx, 7 << 8 | 0);
    EXPECT_EQ(r.dx, 0x1111);
    EXPECT_EQ(r.si, 0x2222);
    EXPECT_EQ(r.di, 0x3333);
    EXPECT_EQ(r.ds, 0x4444);
    EXPECT_EQ(r.es, 0x5555);
    EXPECT_EQ(runtime::read_music_clock(h.machine()).channel_level[1], 38);
}

TEST(ScriptedClock, ScriptsPerCall) {
    PartHarness h;
    auto tick = [&] { return runtime::read_music_clock(h.machine()).tick; };
    h.clock().play({5, 9});
    EXPECT_EQ(tick(), 5);
    EXPECT_EQ(tick(), 9);
    EXPECT_EQ(tick(), 9);  // the last value repeats
    h.clock().step_per_call(65534, 1);
    EXPECT_EQ(tick(), 65534);
    EXPECT_EQ(tick(), 65535);
    EXPECT_EQ(tick(), 0);  // wraps like the host's counter
    EXPECT_EQ(h.clock().calls(), 6u);
    EXPECT_EQ(h.clock().log(), (std::vector<uint16_t>{65534, 65535, 0}));
}

TEST(ScriptedClock, FollowsVirtualTime) {
    PartHarness h;
    h.clock().run_at_rate(100);
    h.machine().idle_until(h.machine().now() + 2 * pc::kTicksPerSecond);
    EXPECT_EQ(runtime::read_music_clock(h.machine()).tick, 240);
}

TEST(Harness, SharedBlocksComeFromDosMemoryWithTheirImage) {
    PartHarness h;
    std::vector<uint8_t> image{1, 2, 3};
    uint16_t a = h.add_shared_block(runtime::SharedBlock::a, image);
    uint16_t b = h.add_shared_block(runtime::SharedBlock::b);
    EXPECT_EQ(h.shared_blocks().shared_block_a(), a);
    EXPECT_EQ(h.shared_blocks().shared_block_b(), b);
    EXPECT_GE(b, a + 0x1000);
    EXPECT_EQ(h.machine().memory().read8(a, 2), 3);
    EXPECT_EQ(h.machine().memory().read8(a, 3), 0);
}

TEST(Harness, KeepsTheLastFramesAndCountsThemAll) {
    PartHarness h;
    h.keep_frames(2);
    h.machine().write8(0xA000, 321, 15);  // pixel (1, 1) in mode 13h
    h.machine().idle_until(h.machine().now() + pc::kTicksPerSecond / 10);
    EXPECT_EQ(h.frames_emitted(), 7u);  // 70 Hz
    ASSERT_EQ(h.frames().size(), 2u);
    EXPECT_EQ(rgb_at(h.last_frame(), 1, 1), (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(h.chained_pixel(1, 1), 15);
}

class TickLog final : public runtime::EffectModule {
  public:
    TickLog() : EffectModule(&TickLog::tick_frame) {}
    std::vector<uint16_t> ticks;

  private:
    void tick_frame(pc::Machine& m, uint16_t tick) {
        ticks.push_back(tick);
        m.poll_in8(0x3DA, 0x08, 0x00);
        m.poll_in8(0x3DA, 0x08, 0x08);
    }
};

TEST(Harness, RunsOneModuleThroughItsWindowAtTheShowsPace) {
    PartHarness h;
    TickLog module;
    h.run_window(module, 10, 80);
    ASSERT_GT(module.ticks.size(), 60u);
    EXPECT_EQ(module.ticks.front(), 10);
    EXPECT_GE(module.ticks.back(), 78);
    EXPECT_LT(module.ticks.back(), 80);
}

}  // namespace
}  // namespace support
