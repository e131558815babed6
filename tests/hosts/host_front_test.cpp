#include "hosts/host_front.h"

#include <gtest/gtest.h>

#include <string>
#include "support/case_name.h"

namespace hosts {
namespace {

constexpr uint16_t kPsp = 0x1000;

void write_tail(pc::Machine& m, const std::string& tail) {
    m.memory().write8(kPsp, kCommandTailOffset, uint8_t(tail.size()));
    for (size_t i = 0; i < tail.size(); ++i)
        m.memory().write8(kPsp, uint16_t(kCommandTailOffset + 1 + i), uint8_t(tail[i]));
    m.memory().write8(kPsp, uint16_t(kCommandTailOffset + 1 + tail.size()), 0x0D);
}

struct TailCase {
    const char* tail;
    TailCheck check;
    pc::FarPtr params;
};

class DecodeTail : public testing::TestWithParam<TailCase> {};

TEST_P(DecodeTail, FirstFailingCheckDecides) {
    pc::Machine m;
    write_tail(m, GetParam().tail);
    TailDecode d = decode_host_params_address(m, kPsp);
    EXPECT_EQ(d.check, GetParam().check);
    if (d.ok()) {
        EXPECT_EQ(d.params, GetParam().params);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTail,
    testing::Values(TailCase{" ABAAAAPC", TailCheck::Ok, {0x2F00, 0x0010}},
                    TailCase{" PPPPPPPP", TailCheck::Ok, {0xFFFF, 0xFFFF}},
                    TailCase{"xAAAAAAAA", TailCheck::Ok, {0x0000, 0x0000}},  // first is skipped
                    TailCase{"", TailCheck::OffsetCut, {}}, TailCase{" ", TailCheck::OffsetCut, {}},
                    TailCase{" ABA", TailCheck::OffsetCut, {}},
                    TailCase{" ABQA", TailCheck::OffsetLetter, {}},
                    TailCase{" @AAA", TailCheck::OffsetLetter, {}},  // below 'A' wraps high
                    TailCase{" aAAA", TailCheck::OffsetLetter, {}},
                    TailCase{" ABAA", TailCheck::SegmentCut, {}},
                    TailCase{" ABAAAAP", TailCheck::SegmentCut, {}},
                    TailCase{" ABAAQAPC", TailCheck::SegmentLetter, {}},
                    TailCase{" ABAAAAPC ", TailCheck::Trailing, {}},
                    // the letter check comes before the length checks that follow it
                    TailCase{" QB", TailCheck::OffsetLetter, {}}),
    support::NumberedCaseName{});

TEST(HostPaths, CopiesBothPathsWithTheirZeros) {
    pc::Machine m;
    pc::FarPtr params{0x2F00, 0x0010};
    const char block[] = "\x34\x12SEQ.EXE\0SONG.MOD\0";
    for (size_t i = 0; i < sizeof block; ++i)
        m.memory().write8(params.segment, uint16_t(params.offset + i), uint8_t(block[i]));
    PathBuffers buffers{{0x3000, 0}, {0x3000, 14}, 14};
    for (int i = 0; i < 28; ++i) m.memory().write8(0x3000, uint16_t(i), 0xEE);
    ASSERT_EQ(copy_host_paths(m, params, buffers), TailCheck::Ok);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.memory().ram(0x30000, 8))), "SEQ.EXE");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.memory().ram(0x3000E, 9))), "SONG.MOD");
    EXPECT_EQ(m.memory().read8(0x3000, 8), 0xEE);  // nothing after the zero
}

struct PathCase {
    std::string child;
    std::string module;
    TailCheck check;
};

class PathBound : public testing::TestWithParam<PathCase> {};

TEST_P(PathBound, LongerPathsAreRefusedWithoutOverrun) {
    pc::Machine m;
    pc::FarPtr params{0x2000, 0};
    std::string block = std::string(2, '\0') + GetParam().child + '\0' + GetParam().module + '\0';
    for (size_t i = 0; i < block.size(); ++i)
        m.memory().write8(0x2000, uint16_t(i), uint8_t(block[i]));
    // Guard bytes right after each 14-byte buffer.
    PathBuffers buffers{{0x3000, 0}, {0x3000, 16}, 14};
    m.memory().write8(0x3000, 14, 0xA5);
    m.memory().write8(0x3000, 30, 0xA5);
    EXPECT_EQ(copy_host_paths(m, params, buffers), GetParam().check);
    EXPECT_EQ(m.memory().read8(0x3000, 14), 0xA5);
    EXPECT_EQ(m.memory().read8(0x3000, 30), 0xA5);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathBound,
                         testing::Values(PathCase{"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ",
                                                  TailCheck::Ok},  // 13 fit
                                         PathCase{"ABCDEFGHIJKLMN", "A", TailCheck::PathTooLong},
                                         PathCase{"A", "ABCDEFGHIJKLMN", TailCheck::PathTooLong},
                                         PathCase{"", "", TailCheck::Ok}),
                         support::CaseName{});

TEST(Fade, OneStepPerTickChangeUntilZero) {
    uint16_t tick = 100;
    int polls = 0;
    int ticks = 0;
    // The tick advances every third poll.
    auto read_tick = [&] {
        if (++polls % 3 == 0) {
            ++tick;
            ++ticks;
        }
        return tick;
    };
    uint16_t volume = 64;
    fade_out_music(read_tick, volume);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(ticks, 64);
}

}  // namespace
}  // namespace hosts
