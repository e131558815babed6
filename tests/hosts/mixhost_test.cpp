#include "hosts/mixhost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hosts/mixhost_clock.h"
#include "hosts/programs.h"
#include "pc/bios.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/kit/kit.h"
#include "pc/kit/test_module.h"
#include "pc/machine.h"
#include "support/case_name.h"

namespace hosts {
namespace {

using testing_modules::TestModule;

constexpr uint16_t kPeriodC2 = 428;
constexpr pc::Ticks kTimerPeriod = 154 * pc::kTicksPerPitClock;
constexpr pc::Ticks kClockTickPeriod = 110 * kTimerPeriod;

// A child program whose body the test writes.
class ScriptedChild : public pc::dos::Program {
  public:
    using Body = std::function<void(pc::Machine&)>;
    explicit ScriptedChild(Body body) : body_(std::move(body)) {}
    uint16_t min_paragraphs() const override { return 0x20; }
    uint16_t max_paragraphs() const override { return 0x20; }
    void run(pc::Machine& m, uint16_t) override { body_(m); }

  private:
    Body body_;
};

uint16_t read_clock(pc::Machine& m) {
    pc::Regs r;
    m.interrupt(0x60, r);
    return r.ax;
}

std::string encode_tail(pc::FarPtr params) {
    std::string tail = " ";
    for (uint16_t group : {params.offset, params.segment})
        for (int digit = 0; digit < 4; ++digit) tail += char('A' + ((group >> (4 * digit)) & 15));
    return tail;
}

class MixhostTest : public testing::Test {
  protected:
    MixhostTest() : dos(m.component<pc::dos::Dos>()) {
        drive = testing_modules::fresh_drive(
            std::string("mix-") + testing::UnitTest::GetInstance()->current_test_info()->name());
        dos.set_drive_root(drive);
        register_programs(dos);
        dos.register_program("CHILD.EXE",
                             [this] { return std::make_unique<ScriptedChild>(child); });
        m.set_console_sink([this](const std::string& text) { console += text; });
        params = pc::FarPtr{pc::dos::calls::allocate(m, 8).regs.ax, 0x0010};

        TestModule module;
        int ins = module.add_constant_sample(40, 40);
        module.cell(0, 0, 2, ins, kPeriodC2, 0, 0);
        module.write(drive / "SONG.MOD");
    }

    ~MixhostTest() override { std::filesystem::remove_all(drive); }

    void write_params(const std::string& child_path, const std::string& module_path) {
        std::string block = std::string("\x20\x02", 2) + child_path + '\0' + module_path + '\0';
        for (size_t i = 0; i < block.size(); ++i)
            m.memory().write8(params.segment, uint16_t(params.offset + i), uint8_t(block[i]));
    }
    uint8_t run_host(const std::string& tail) { return dos.run_program("MIXHOST.EXE", tail); }
    uint8_t run_host() { return run_host(encode_tail(params)); }

    // What a run must leave as it found it.
    struct Platform {
        pc::FarPtr timer_vector, clock_vector;
        uint32_t timer_divisor;
        uint16_t largest_free;
    };
    Platform platform() {
        return Platform{m.vector(8), m.vector(0x60), m.pit().divisor(),
                        dos.arena().largest_free().largest};
    }
    void expect_restored(const Platform& before) {
        Platform after = platform();
        EXPECT_EQ(after.timer_vector, before.timer_vector);
        EXPECT_EQ(after.clock_vector, before.clock_vector);
        EXPECT_EQ(after.timer_divisor, before.timer_divisor);
        EXPECT_EQ(after.largest_free, before.largest_free);
        EXPECT_FALSE(m.component<pc::kit::Kit>().playing());
    }

    pc::Machine m;
    pc::dos::Dos& dos;
    std::filesystem::path drive;
    pc::FarPtr params;
    ScriptedChild::Body child = [](pc::Machine&) {};
    std::string console;
};

struct RefusalCase {
    std::string tail;  // "@" stands for the encoded address of HostParams
    std::string child_path;
    std::string module_path;
    std::string printed;
};

class MixhostRefusal : public MixhostTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(MixhostRefusal, PrintsItsLetterAndChangesNothing) {
    const RefusalCase& c = GetParam();
    write_params(c.child_path, c.module_path);
    std::string tail = c.tail == "@" ? encode_tail(params) : c.tail;
    bool child_ran = false;
    child = [&](pc::Machine&) { child_ran = true; };
    Platform before = platform();
    uint8_t mask_before = m.pic().mask();

    EXPECT_EQ(run_host(tail), 0);
    EXPECT_EQ(console, c.printed + "\r\n");
    EXPECT_FALSE(child_ran);
    expect_restored(before);
    EXPECT_EQ(m.pic().mask(), mask_before);
}

INSTANTIATE_TEST_SUITE_P(
    Tails, MixhostRefusal,
    testing::Values(RefusalCase{"", "CHILD.EXE", "SONG.MOD", "B"},
                    RefusalCase{" ABA", "CHILD.EXE", "SONG.MOD", "B"},
                    RefusalCase{" ABQAAAPC", "CHILD.EXE", "SONG.MOD", "c"},
                    RefusalCase{" ABAA", "CHILD.EXE", "SONG.MOD", "d"},
                    RefusalCase{" ABAAAAP", "CHILD.EXE", "SONG.MOD", "d"},
                    RefusalCase{" ABAAQAPC", "CHILD.EXE", "SONG.MOD", "e"},
                    RefusalCase{" ABAAAAPC ", "CHILD.EXE", "SONG.MOD", "A"},
                    // 14 characters do not fit the 14-byte buffers with their zero
                    RefusalCase{"@", "CHILDCHILD.EXE", "SONG.MOD", "A"},
                    RefusalCase{"@", "CHILD.EXE", "SONGSONG.MOD1", "f"},  // 13 fit
                    RefusalCase{"@", "CHILD.EXE", "NOSUCH.MOD", "f"}),
    support::CaseName{});

TEST_F(MixhostTest, ChildRunsUnderTheMusicClockAndEverythingIsPutBack) {
    write_params("CHILD.EXE", "SONG.MOD");
    Platform before = platform();
    uint16_t first = 0, later = 0;
    pc::Ticks first_change = 0, second_change = 0;
    child = [&](pc::Machine& mm) {
        EXPECT_NE(mm.vector(0x60), before.clock_vector);
        first = read_clock(mm);
        uint16_t t = first;
        while (read_clock(mm) == t) {
        }
        first_change = mm.now();
        t = read_clock(mm);
        while (read_clock(mm) == t) {
        }
        second_change = mm.now();
        mm.idle_until(mm.now() + 10 * pc::kTicksPerSecond);
        later = read_clock(mm);
    };
    EXPECT_EQ(run_host(), 0);
    EXPECT_EQ(console, "");
    EXPECT_LE(first, 1);
    // R = 7747 div 70 = 110 interrupts of the kit's 1193180 / 154 Hz per tick: 70.44 a second.
    EXPECT_NEAR(double(second_change - first_change), double(kClockTickPeriod),
                double(4 * pc::kTicksPerMicrosecond));
    EXPECT_NEAR(later - first, 704 + 2, 1);
    expect_restored(before);
    EXPECT_EQ(m.pic().mask(), 0);
    EXPECT_FALSE(m.pic().auto_eoi());
}

// The fade lowers the master volume once per clock tick, 64 of them; then the host unmasks the
// 8259 and stops.
class MixhostFade : public MixhostTest, public testing::WithParamInterface<const char*> {};

TEST_P(MixhostFade, LastsExactly64ClockTicksWhetherOrNotTheChildRan) {
    write_params(GetParam(), "SONG.MOD");
    uint16_t tick_at_child_end = 0;
    pc::Ticks end_of_child = 0;
    child = [&](pc::Machine& mm) {
        mm.idle_until(mm.now() + pc::kTicksPerSecond / 2);
        tick_at_child_end = read_clock(mm);
        end_of_child = mm.now();
    };
    // The host writes 0 to the mask register right after the fade; read the clock there.
    uint16_t tick_at_stop = 0;
    pc::Ticks stop_time = 0;
    m.set_trace([&](const pc::TraceRecord& r) {
        if (r.kind == pc::TraceRecord::Out && r.port_or_vector == pc::Pic::kDataPort &&
            r.value == 0 && stop_time == 0 && m.component<pc::kit::Kit>().playing()) {
            pc::Regs regs;
            m.call_far(m.vector(0x60), regs);
            tick_at_stop = regs.ax;
            stop_time = r.time;
        }
    });
    EXPECT_EQ(run_host(), 0);
    EXPECT_EQ(console, "");
    EXPECT_EQ(m.component<pc::kit::Kit>().words().master_volume, 0);
    if (std::string(GetParam()) == "CHILD.EXE") {
        EXPECT_EQ(uint16_t(tick_at_stop - tick_at_child_end), 64);
        EXPECT_NEAR(double(stop_time - end_of_child), double(64 * kClockTickPeriod),
                    double(kClockTickPeriod));
    } else {
        // No child: the fade starts as soon as the clock is in place, at tick 0 or 1.
        EXPECT_GE(tick_at_stop, 64);
        EXPECT_LE(tick_at_stop, 65);
    }
    EXPECT_EQ(m.pic().mask(), 0);
}

INSTANTIATE_TEST_SUITE_P(Children, MixhostFade, testing::Values("CHILD.EXE", "NOSUCH.EXE"),
                         support::CaseName{});

// The clock on its own, in front of a playing kit.
class MixhostClockTest : public MixhostTest {
  protected:
    MixhostClockTest() : kit(m.component<pc::kit::Kit>()) {
        const char path[] = "SONG.MOD";
        for (size_t i = 0; i < sizeof path; ++i)
            m.memory().write8(params.segment, uint16_t(i), uint8_t(path[i]));
        kit.words().kit_output_device = pc::kit::kDeviceParallelDac;
        kit.words().kit_timer_divisor = 154;
        kit.select_output();
        EXPECT_FALSE(kit.load_module(pc::FarPtr{params.segment, 0}).carry);
        kit.start_playback();
    }
    ~MixhostClockTest() override {
        kit.stop_playback();
        kit.free_module();
    }
    pc::kit::Kit& kit;
};

TEST_F(MixhostClockTest, FirstInterruptAfterTheHookMakesTick1ThenEvery110) {
    MixhostClock clock(m, kit);
    clock.hook_tick_timer();
    EXPECT_EQ(clock.tick_reload(), 110);
    EXPECT_EQ(m.vector(8), clock.tick_hook());
    EXPECT_EQ(clock.tick_count(), 0);
    m.advance(kTimerPeriod);
    EXPECT_EQ(clock.tick_count(), 1);
    m.advance(109 * kTimerPeriod);
    EXPECT_EQ(clock.tick_count(), 1);
    m.advance(kTimerPeriod);
    EXPECT_EQ(clock.tick_count(), 2);
    EXPECT_GT(kit.player_ticks(), 0u);  // the kit's mixer still runs behind the hook
    clock.unhook_tick_timer();
    EXPECT_EQ(m.vector(8), kit.mixer_address());
}

TEST_F(MixhostClockTest, ClockReturnsTheTickAndTheLowBytesOfTheLevels) {
    MixhostClock clock(m, kit);
    kit.stop_playback();
    kit.words().channel_level = {0x0140, 0x0028, 0x0011, 0x0040};
    m.set_vector(0x60, clock.clock_isr());
    pc::Regs r;
    r.dx = 0x1234;
    r.si = 0x5678;
    r.di = 0x9ABC;
    r.bp = 0xDEF0;
    r.ds = 0x1111;
    r.es = 0x2222;
    m.interrupt(0x60, r);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bl(), 0x40);
    EXPECT_EQ(r.bh(), 0x28);
    EXPECT_EQ(r.cl(), 0x11);
    EXPECT_EQ(r.ch(), 0x40);
    EXPECT_EQ(r.dx, 0x1234);
    EXPECT_EQ(r.si, 0x5678);
    EXPECT_EQ(r.di, 0x9ABC);
    EXPECT_EQ(r.bp, 0xDEF0);
    EXPECT_EQ(r.ds, 0x1111);
    EXPECT_EQ(r.es, 0x2222);
}

TEST_F(MixhostClockTest, ChannelTwoPulseReadsThroughTheClock) {
    MixhostClock clock(m, kit);
    clock.hook_tick_timer();
    m.set_vector(0x60, clock.clock_isr());
    auto bh_after_tick = [&](uint64_t tick) {
        while (kit.player_ticks() < tick) m.advance(kTimerPeriod);
        pc::Regs r;
        m.interrupt(0x60, r);
        return r.bh();
    };
    for (uint64_t t = 0; t <= 20; ++t) ASSERT_EQ(bh_after_tick(1 + t), 40 - 2 * t) << t;
    EXPECT_EQ(bh_after_tick(30), 0);
    clock.unhook_tick_timer();
}

}  // namespace
}  // namespace hosts
