#include <map>
#include <vector>

#include "dos_fixture.h"
#include "support/case_name.h"

namespace pc::dos {
namespace {

// All that the arena has at the start: A000h less the first control block.
constexpr uint16_t kTotal = MemoryArena::kEndSegment - Dos::kFirstMcb - 1;

enum class Op { Allocate, Free, Resize };

struct Step {
    Op op;
    char block;               // the label the step allocates into or works on
    uint16_t paragraphs = 0;  // Allocate, Resize
    DosError expect = DosError::None;
    uint16_t expect_bx = 0;  // with NotEnoughMemory: the largest block / the most possible
    char same_place_as = 0;  // Allocate: must land where that block was
};

struct ArenaCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const ArenaCase& c, std::ostream* os) {
    *os << c.name;
}

class ArenaTableTest : public DosTest, public testing::WithParamInterface<ArenaCase> {};

TEST_P(ArenaTableTest, FollowsDos) {
    std::map<char, uint16_t> segments;
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(testing::Message() << "step " << index++ << " block " << step.block);
        calls::Reply reply;
        switch (step.op) {
            case Op::Allocate:
                reply = calls::allocate(machine_, step.paragraphs);
                break;
            case Op::Free:
                reply = calls::free_block(machine_, segments.at(step.block));
                break;
            case Op::Resize:
                reply = calls::resize_block(machine_, segments.at(step.block), step.paragraphs);
                break;
        }
        ASSERT_EQ(reply.error(), step.expect);
        if (step.expect == DosError::NotEnoughMemory) {
            EXPECT_EQ(reply.regs.bx, step.expect_bx);
        }
        if (step.op == Op::Allocate && reply.ok()) {
            if (step.same_place_as) {
                EXPECT_EQ(reply.regs.ax, segments.at(step.same_place_as));
            }
            segments[step.block] = reply.regs.ax;
        }
    }
    // Whatever happened, the chain still tiles the arena.
    ASSERT_TRUE(dos_.arena().blocks().has_value());
}

constexpr auto A = Op::Allocate;
constexpr auto F = Op::Free;
constexpr auto R = Op::Resize;
constexpr auto kShort = DosError::NotEnoughMemory;

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaTableTest,
    testing::Values(
        ArenaCase{"AskingForAllReportsTheLargest", {{A, 'a', 0xFFFF, kShort, kTotal}}},
        ArenaCase{"AllOfItThenNothingLeft",
                  {{A, 'a', kTotal},
                   {A, 'b', 1, kShort, 0},
                   {A, 'c', 0, kShort, 0},
                   {F, 'a'},
                   {A, 'd', kTotal, DosError::None, 0, 'a'}}},
        ArenaCase{"RunningOutReportsWhatIsLeft",
                  {{A, 'a', 0x8000},
                   {A, 'b', 0x2000, kShort, kTotal - 0x8000 - 1},
                   {A, 'c', kTotal - 0x8000 - 1}}},
        ArenaCase{"FirstFitReusesTheFirstHole",
                  {{A, 'a', 100},
                   {A, 'b', 100},
                   {A, 'c', 100},
                   {F, 'b'},
                   {A, 'd', 50, DosError::None, 0, 'b'},
                   {A, 'e', 49},
                   {A, 'f', 1}}},
        ArenaCase{"FreedNeighboursMergeWhenWalkedOver",
                  {{A, 'a', 100},
                   {A, 'b', 100},
                   {A, 'c', 100},
                   {F, 'a'},
                   {F, 'b'},
                   {A, 'd', 201, DosError::None, 0, 'a'}}},
        ArenaCase{"LargestCountsMergedHoles",
                  {{A, 'a', 100},
                   {A, 'b', 100},
                   {A, 'c', kTotal - 203},
                   {F, 'a'},
                   {F, 'b'},
                   {A, 'd', 202, kShort, 201}}},
        ArenaCase{"ShrinkGivesTheTailBack",
                  {{A, 'a', 0x1000},
                   {A, 'b', 0x10},
                   {R, 'a', 0x100},
                   {A, 'c', 0x1000 - 0x100 - 1, DosError::None}}},
        ArenaCase{"GrowIntoTheFreeBlockAfter",
                  {{A, 'a', 0x100}, {R, 'a', 0x2000}, {A, 'b', 0xFFFF, kShort, kTotal - 0x2001}}},
        ArenaCase{"GrowPastANeighbourFailsAndTakesWhatIsFree",
                  {{A, 'a', 0x100},
                   {A, 'b', 0x100},
                   {A, 'c', 0x100},
                   {F, 'b'},
                   {R, 'a', 0x300, kShort, 0x201},
                   // The failed grow left 'a' as large as it could be: nothing free before 'c'.
                   {A, 'd', 0x100, DosError::None},
                   {F, 'd'},
                   {F, 'c'},
                   {R, 'a', 0x300, DosError::None}}},
        ArenaCase{"FreeingAFreeBlockAgainIsAllowed",
                  {{A, 'a', 0x100}, {F, 'a'}, {F, 'a'}, {A, 'b', 0x10, DosError::None, 0, 'a'}}}),
    support::CaseName{});

class ArenaTest : public DosTest {};

TEST_F(ArenaTest, InvalidAddressesAreRefused) {
    calls::Reply a = calls::allocate(machine_, 0x100);
    ASSERT_TRUE(a.ok());
    for (uint16_t segment :
         {uint16_t(a.regs.ax + 1), uint16_t(Dos::kFirstMcb), uint16_t(0x0040), uint16_t(0xB800)}) {
        EXPECT_EQ(calls::free_block(machine_, segment).error(), DosError::InvalidBlock) << segment;
        EXPECT_EQ(calls::resize_block(machine_, segment, 1).error(), DosError::InvalidBlock);
    }
}

TEST_F(ArenaTest, BrokenChainIsReportedAsDestroyed) {
    calls::Reply a = calls::allocate(machine_, 0x100);
    calls::Reply b = calls::allocate(machine_, 0x100);
    ASSERT_TRUE(a.ok() && b.ok());
    machine_.memory().write8(uint16_t(b.regs.ax - 1), 0, 0x00);  // b's control block overwritten

    EXPECT_EQ(calls::allocate(machine_, 0x10).error(), DosError::ArenaTrashed);
    EXPECT_EQ(calls::free_block(machine_, b.regs.ax).error(), DosError::ArenaTrashed);
    EXPECT_EQ(calls::resize_block(machine_, b.regs.ax, 1).error(), DosError::ArenaTrashed);
    // A block before the damage is still found; resizing it walks into the damage.
    EXPECT_TRUE(calls::free_block(machine_, a.regs.ax).ok());
    EXPECT_EQ(calls::resize_block(machine_, a.regs.ax, 0x80).error(), DosError::ArenaTrashed);
}

TEST_F(ArenaTest, ControlBlocksLieInEmulatedMemory) {
    calls::Reply a = calls::allocate(machine_, 0x100);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.regs.ax, Dos::kFirstMcb + 1);
    const Memory& mem = machine_.memory();
    EXPECT_EQ(mem.read8(Dos::kFirstMcb, 0), 'M');
    EXPECT_EQ(mem.read16(Dos::kFirstMcb, 1), Dos::kRootPsp);
    EXPECT_EQ(mem.read16(Dos::kFirstMcb, 3), 0x100);
    uint16_t rest = uint16_t(Dos::kFirstMcb + 0x101);
    EXPECT_EQ(mem.read8(rest, 0), 'Z');
    EXPECT_EQ(mem.read16(rest, 1), 0);
    EXPECT_EQ(mem.read16(rest, 3), MemoryArena::kEndSegment - rest - 1);
}

}  // namespace
}  // namespace pc::dos
