#include "runtime/effect_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine.h"
#include "support/case_name.h"

namespace runtime {
namespace {

class LoggingModule final : public EffectModule {
  public:
    LoggingModule(EntryKind kind, std::vector<std::string>& log)
        : EffectModule(kind, &LoggingModule::logging_init, &LoggingModule::logging_frame),
          log_(log) {}

  private:
    void logging_init(pc::Machine&) { log_.push_back("init"); }
    void logging_frame(pc::Machine&, uint16_t tick) {
        log_.push_back("frame " + std::to_string(tick));
    }
    std::vector<std::string>& log_;
};

struct EntryCase {
    EntryKind kind;
    std::vector<std::string> after_two_calls;  // called with 500, then 501
};

class EntryKindTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryKindTest, FirstCallOrderAndLaterCalls) {
    pc::Machine m;
    std::vector<std::string> log;
    LoggingModule module(GetParam().kind, log);
    module.enter(m, 500);
    module.enter(m, 501);
    EXPECT_EQ(log, GetParam().after_two_calls);
    EXPECT_EQ(module.set_up_done(), GetParam().kind != EntryKind::direct_entry);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryKindTest,
    testing::Values(EntryCase{EntryKind::run_once_entry, {"init", "frame 500", "frame 501"}},
                    EntryCase{EntryKind::run_once_entry_reload, {"init", "frame 500", "frame 501"}},
                    EntryCase{EntryKind::init_only_entry, {"init", "frame 501"}},
                    EntryCase{EntryKind::init_only_entry_short, {"init", "frame 501"}},
                    EntryCase{EntryKind::direct_entry, {"frame 500", "frame 501"}}),
    support::CaseName{});

// A direct_entry module keeps its own first-call flag; a large first tick still runs it.
class FlaggedDirectModule final : public EffectModule {
  public:
    FlaggedDirectModule() : EffectModule(&FlaggedDirectModule::flagged_frame) {}
    int one_time_work = 0;
    uint16_t last_tick = 0;

  private:
    void flagged_frame(pc::Machine&, uint16_t tick) {
        if (!started_) {
            started_ = true;
            ++one_time_work;
        }
        last_tick = tick;
    }
    bool started_ = false;
};

TEST(DirectEntry, OneTimeWorkRunsInAFirstCallWithALargeTick) {
    pc::Machine m;
    FlaggedDirectModule module;
    module.enter(m, 40000);
    module.enter(m, 40001);
    EXPECT_EQ(module.one_time_work, 1);
    EXPECT_EQ(module.last_tick, 40001);
}

}  // namespace
}  // namespace runtime
