#include "toolkit/segment.h"

#include <gtest/gtest.h>

#include "support/part_harness.h"
#include "toolkit/rle.h"

namespace toolkit {
namespace {

TEST(Segment, RamIsWrittenDirectlyAndOffsetsWrap) {
    support::PartHarness h;
    pc::Ticks before = h.machine().now();
    Segment block = Segment::of(h.machine(), 0x2000);
    block.fill(0xFFFE, 4, 0x5A);
    EXPECT_EQ(h.machine().memory().read8(0x2000, 0xFFFF), 0x5A);
    EXPECT_EQ(h.machine().memory().read8(0x2000, 0x0001), 0x5A);
    EXPECT_EQ(h.machine().memory().read8(0x3000, 0x0000), 0);  // not past the segment
    EXPECT_EQ(h.machine().now(), before);                      // RAM costs no time
    EXPECT_EQ(segment_ram(h.machine(), 0x2000).size(), 0x10000u);
}

TEST(Segment, VideoMemoryGoesThroughTheMachine) {
    support::PartHarness h;
    pc::Ticks before = h.machine().now();
    Segment::of(h.machine(), 0xA000).fill(0, 10, 3);
    EXPECT_EQ(h.machine().now() - before, 10 * pc::kVideoMemoryAccessCost);
    EXPECT_EQ(h.chained_pixel(9, 0), 3);
    // A segment that reaches into the window is no plain RAM either.
    EXPECT_TRUE(segment_ram(h.machine(), 0x9800).empty());
    Segment::of(h.machine(), 0x9800).write8(0x8000 + 20, 4);  // A000:0014
    EXPECT_EQ(h.chained_pixel(20, 0), 4);
}

// A copy from a shared block to the screen wraps each offset in its own segment, and costs
// what the same bytes written one by one cost.
TEST(Segment, CopyWrapsBothOffsetsInTheirSegments) {
    support::PartHarness h;
    pc::Machine& m = h.machine();
    Segment block = Segment::of(m, h.add_shared_block(runtime::SharedBlock::a));
    for (uint32_t i = 0; i < 0x10000; ++i) block.write8(uint16_t(i), uint8_t(i * 3));
    pc::Ticks before = m.now();
    block.copy_to(0xFFF8, Segment::of(m, 0xA000), 0xFFFC, 16);
    EXPECT_EQ(m.now() - before, 16 * pc::kVideoMemoryAccessCost);
    for (uint16_t i = 0; i < 16; ++i)
        EXPECT_EQ(m.read8(0xA000, uint16_t(0xFFFC + i)), uint8_t((0xFFF8 + i) * 3)) << i;
}

TEST(Segment, ABufferDropsWritesPastItsEnd) {
    std::vector<uint8_t> small(4, 0);
    Segment s = Segment::of_buffer(small);
    s.fill(2, 10, 1);
    EXPECT_EQ(small, (std::vector<uint8_t>{0, 0, 1, 1}));
    EXPECT_EQ(s.read8(100), 0);
}

TEST(Segment, RleIntoASharedBlock) {
    support::PartHarness h;
    uint16_t block = h.add_shared_block(runtime::SharedBlock::a);
    const std::vector<uint8_t> stream{0x7F, 0x09, 0xFE, 1, 2};
    EXPECT_EQ(rle_unpack(RleStream::of(stream), Segment::of(h.machine(), block), 100), 231);
    EXPECT_EQ(h.machine().memory().read8(block, 228), 9);
    EXPECT_EQ(h.machine().memory().read8(block, 230), 2);
}

}  // namespace
}  // namespace toolkit
