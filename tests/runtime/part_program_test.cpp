#include "runtime/part_program.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pc/bios.h"
#include "support/part_harness.h"

namespace runtime {
namespace {

// What the test part's modules saw.
struct Seen {
    std::vector<std::pair<char, uint16_t>> calls;  // module, local tick
    uint16_t block_a = 0, block_b = 0;
    uint8_t block_b_first = 0;
};

constexpr uint16_t kInputStatus1 = 0x3DA;
constexpr uint8_t kRetrace = 0x08;

// A frame routine that draws one frame per call, paced by the retrace like the show's modules.
class PacedModule final : public EffectModule {
  public:
    PacedModule(char name, const SharedBlockRecords& blocks, Seen& seen)
        : EffectModule(EntryKind::run_once_entry, &PacedModule::paced_init,
                       &PacedModule::paced_frame),
          name_(name),
          blocks_(blocks),
          seen_(seen) {}

  private:
    void paced_init(pc::Machine& m) {
        seen_.block_a = blocks_.shared_block_a();
        seen_.block_b = blocks_.shared_block_b();
        seen_.block_b_first = m.memory().read8(blocks_.shared_block_b(), 0);
    }
    void paced_frame(pc::Machine& m, uint16_t tick) {
        seen_.calls.push_back({name_, tick});
        uint16_t column = uint16_t((name_ - 'a') * 100 + tick % 100);
        m.memory().write8(blocks_.shared_block_a(), column, uint8_t(name_));
        m.poll_in8(kInputStatus1, kRetrace, 0);
        m.poll_in8(kInputStatus1, kRetrace, kRetrace);
    }
    char name_;
    const SharedBlockRecords& blocks_;
    Seen& seen_;
};

constexpr uint16_t kStart = 50;
constexpr std::array<TimelineEntry, 3> kTable{{{35, 0, 4}, {70, 35, 8}, kTimelineEnd}};
const std::vector<uint8_t> kImageB{0xAB, 0xCD};

class TestPart final : public PartProgram {
  public:
    TestPart(EndAction end, Seen& seen)
        : PartProgram({kStart, kTable, {{}, {kImageB}}, end}),
          first_('a', shared_block_records(), seen),
          second_('b', shared_block_records(), seen) {
        set_modules({&first_, &second_});
    }

  private:
    PacedModule first_;
    PacedModule second_;
};

class PartProgramTest : public testing::Test {
  protected:
    std::optional<uint8_t> run(EndAction end) {
        h.clock().run_at_rate(kStart - 20);
        h.limit_run(10);
        return h.run_program("TEST.EXE",
                             [this, end] { return std::make_unique<TestPart>(end, seen); });
    }
    support::PartHarness h;
    Seen seen;
};

TEST_F(PartProgramTest, ImageIsThePrefixAndTheSharedBlocks) {
    Seen unused;
    TestPart part(EndAction::none, unused);
    EXPECT_EQ(part.min_paragraphs(), 0x10 + 2 * 0x1000);
    EXPECT_EQ(part.shared_block_segment(0x1000, 0), 0x1010);
    EXPECT_EQ(part.shared_block_segment(0x1000, 1), 0x2010);
}

TEST_F(PartProgramTest, RunsItsWindowsInStepWithTheClockAndExitsWithZero) {
    EXPECT_EQ(run(EndAction::none), 0);
    EXPECT_EQ(seen.block_b, seen.block_a + 0x1000);
    EXPECT_EQ(seen.block_b_first, 0xAB);  // loaded with its image
    // Paced by the 70 Hz retrace against a 70 ticks-a-second clock: about one tick per call.
    ASSERT_GT(seen.calls.size(), 60u);
    EXPECT_EQ(seen.calls.front().first, 'a');
    EXPECT_LE(seen.calls.front().second, 1);
    size_t first_b = 0;
    while (seen.calls[first_b].first == 'a') ++first_b;
    EXPECT_GE(first_b, 30u);
    EXPECT_LE(seen.calls[first_b].second, 1);
    EXPECT_LT(seen.calls.back().second, 35);
    for (size_t i = 1; i < seen.calls.size(); ++i) {
        if (seen.calls[i].first == seen.calls[i - 1].first) {
            EXPECT_LE(seen.calls[i].second - seen.calls[i - 1].second, 2);
        }
    }
}

TEST_F(PartProgramTest, FinalFrameActionCallsTheLastModuleOnceMore) {
    EXPECT_EQ(run(EndAction::final_frame_call), 0);
    EXPECT_EQ(seen.calls.back(), (std::pair<char, uint16_t>{'b', kFinalFrameTick}));
    EXPECT_LT(seen.calls[seen.calls.size() - 2].second, 35);
}

TEST_F(PartProgramTest, CopyActionShowsTheWorkBufferAndLeavesModeAndDac) {
    auto dac_before = h.dac_palette();
    EXPECT_EQ(run(EndAction::copy_work_buffer), 0);
    // Module a wrote its name at columns 0 + tick, module b at 100 + tick.
    EXPECT_EQ(h.chained_pixel(0, 0), 'a');
    EXPECT_EQ(h.chained_pixel(20, 0), 'a');
    EXPECT_EQ(h.chained_pixel(60, 0), 0);
    EXPECT_EQ(h.chained_pixel(120, 0), 'b');
    EXPECT_EQ(h.chained_pixel(160, 0), 0);
    EXPECT_EQ(h.dac_palette(), dac_before);
    EXPECT_EQ(h.machine().memory().read8(pc::kBiosDataSegment, pc::kBdaVideoMode), 0x13);
}

}  // namespace
}  // namespace runtime
