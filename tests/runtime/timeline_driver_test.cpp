#include "runtime/timeline_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/scripted_music_clock.h"

namespace runtime {
namespace {

class LoggingModule final : public EffectModule {
  public:
    LoggingModule(std::string name, EntryKind kind, std::vector<std::string>& log)
        : EffectModule(kind, &LoggingModule::logging_init, &LoggingModule::logging_frame),
          name_(std::move(name)),
          log_(log) {}

  private:
    void logging_init(pc::Machine&) { log_.push_back(name_ + " init"); }
    void logging_frame(pc::Machine&, uint16_t tick) {
        log_.push_back(name_ + " " + std::to_string(tick));
    }
    std::string name_;
    std::vector<std::string>& log_;
};

constexpr uint16_t kStart = 1000;
// Windows [0,100), [100,250), [250,300).
constexpr std::array<TimelineEntry, 4> kTable{
    {{100, 0, 4}, {250, 100, 8}, {300, 250, 12}, kTimelineEnd}};

// A three-window part on a bare machine with a scripted clock; DOS exit is caught here.
class DriverTest : public testing::Test {
  protected:
    DriverTest() {
        m.set_vector(0x21, m.register_handler("exit", [this](pc::Regs& r) {
            exits.push_back(r.ax);
            log.push_back("exit");
        }));
    }

    // Runs the driver until it exits or `polls` clock calls have been served.
    void run(EndAction end = EndAction::none, uint64_t polls = 100000) {
        clock.set_level_script([polls](const support::ClockCall& c, uint16_t) {
            if (c.index >= polls) throw StopPolling{};
            return support::ChannelLevels{};
        });
        Timeline t{kStart, kTable, table, end};
        try {
            timeline_driver(m, t, records, {});
        } catch (const StopPolling&) {
            stopped_polling = true;
        }
    }

    struct StopPolling {};
    pc::Machine m;
    support::ScriptedMusicClock clock{m};
    std::vector<std::string> log;
    std::vector<uint16_t> exits;
    bool stopped_polling = false;
    LoggingModule first{"a", EntryKind::run_once_entry, log};
    LoggingModule second{"b", EntryKind::init_only_entry, log};
    LoggingModule third{"c", EntryKind::run_once_entry, log};
    std::array<EffectModule*, 4> table{nullptr, &first, &second, &third};
    SharedBlockRecords records;
};

using Log = std::vector<std::string>;

TEST_F(DriverTest, KeepsPollingBelowTheStartTick) {
    clock.hold(kStart - 1);
    run(EndAction::none, 5000);
    EXPECT_TRUE(stopped_polling);
    EXPECT_TRUE(log.empty());
}

TEST_F(DriverTest, ADifferenceOf32768OrMoreCountsAsWaiting) {
    clock.hold(uint16_t(kStart + 32768));
    run(EndAction::none, 5000);
    EXPECT_TRUE(log.empty());
    clock.hold(uint16_t(kStart + 32767));  // the largest positive difference is past the end
    run();
    EXPECT_EQ(log, (Log{"a init", "a 32767", "b init", "c init", "c 32517", "exit"}));
}

TEST_F(DriverTest, StartTickCallsTheFirstModuleWithLocalTickZero) {
    clock.play({kStart - 5, kStart, kStart + 1});
    run(EndAction::none, 3);
    EXPECT_EQ(log, (Log{"a init", "a 0", "a 1"}));
}

TEST_F(DriverTest, AWindowsEndTickBelongsToTheNextWindow) {
    clock.play({kStart + 99, kStart + 100, kStart + 101, kStart + 250});
    run(EndAction::none, 4);
    EXPECT_EQ(log, (Log{"a init", "a 99", "b init", "b 1", "c init", "c 0"}));
}

TEST_F(DriverTest, TwoPassesInOneTickPassTheSameLocalTick) {
    clock.play({kStart + 7, kStart + 7, kStart + 8});
    run(EndAction::none, 3);
    EXPECT_EQ(log, (Log{"a init", "a 7", "a 7", "a 8"}));
}

// From inside window 0 to beyond the last window: each remaining module once, one per pass,
// with the clock difference minus its start tick, and only then the end action.
TEST_F(DriverTest, AJumpPastSeveralWindowsCallsEachOvertakenModuleOnce) {
    clock.play({kStart + 10, kStart + 5000});
    run(EndAction::final_frame_call);
    EXPECT_EQ(log, (Log{"a init", "a 10", "b init", "c init", "c 4750", "c 1000", "exit"}));
    EXPECT_EQ(exits, (std::vector<uint16_t>{0x4C00}));
    EXPECT_EQ(clock.calls(), 4u);  // a, b, c, then the end marker's pass
}

// The first window too: its set-up runs although the clock is already past its end.
TEST_F(DriverTest, ALateStartCallsEveryOvertakenSetUpInTableOrder) {
    clock.hold(kStart + 260);
    run(EndAction::none, 5);
    EXPECT_EQ(log, (Log{"a init", "a 260", "b init", "c init", "c 10", "c 10", "c 10"}));
}

TEST_F(DriverTest, EndMarkerPassCallsNoModuleAndExitsWithZero) {
    clock.play({kStart + 299, kStart + 300, kStart + 301});  // the last value repeats
    run(EndAction::none);
    EXPECT_EQ(log, (Log{"a init", "a 299", "b init", "c init", "c 51", "exit"}));
    EXPECT_EQ(exits, (std::vector<uint16_t>{0x4C00}));
}

TEST_F(DriverTest, RecordsSharedBlocksBeforeTheFirstClockRead) {
    std::array<uint16_t, 2> seen{};
    clock.set_script([&](const support::ClockCall&) {
        seen = {records.shared_block_a(), records.shared_block_b()};
        return uint16_t(kStart + 400);
    });
    std::array<uint16_t, 2> segments{0x2010, 0x3010};
    Timeline t{kStart, kTable, table, EndAction::none};
    timeline_driver(m, t, records, segments);
    EXPECT_EQ(seen, segments);
}

TEST(TimelineCheck, RejectsTablesTheDriverCannotWalk) {
    std::array<EffectModule*, 2> modules{nullptr, nullptr};
    std::array<TimelineEntry, 1> no_end{{{100, 0, 4}}};
    std::array<TimelineEntry, 2> odd_slot{{{100, 0, 6}, kTimelineEnd}};
    std::array<TimelineEntry, 2> empty_slot{{{100, 0, 4}, kTimelineEnd}};
    EXPECT_THROW(check_timeline({0, no_end, modules}), std::invalid_argument);
    EXPECT_THROW(check_timeline({0, odd_slot, modules}), std::invalid_argument);
    EXPECT_THROW(check_timeline({0, empty_slot, modules}), std::invalid_argument);
}

}  // namespace
}  // namespace runtime
