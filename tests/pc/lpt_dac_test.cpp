#include "pc/lpt_dac.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"

namespace pc {
namespace {

struct Captured {
    std::vector<AudioBlock> blocks;
    std::vector<int16_t> samples() const {
        std::vector<int16_t> all;
        for (const auto& b : blocks) all.insert(all.end(), b.samples.begin(), b.samples.end());
        return all;
    }
};

class LptDacTest : public testing::Test {
  protected:
    LptDacTest() : dac(m.component<LptDac>()) {
        m.set_audio_sink([this](const AudioBlock& b) { out.blocks.push_back(b); });
    }
    Machine m;
    LptDac& dac;
    Captured out;
};

TEST_F(LptDacTest, HoldsEachByteUntilTheNextWrite) {
    m.out8(LptDac::kDataPort, 0xC0);
    EXPECT_EQ(m.in8(LptDac::kDataPort), 0xC0);
    m.idle_until(dac.sample_time(44100));  // one second
    m.flush_outputs();
    std::vector<int16_t> s = out.samples();
    ASSERT_EQ(s.size(), 44100u);
    // The write came one port access after power-on: the first sample is nearly all C0h.
    EXPECT_NEAR(s[0], 0x40 * 256, 0x40 * 256 / 20);
    for (size_t i = 1; i < s.size(); ++i) ASSERT_EQ(s[i], 0x40 * 256) << i;
    for (const auto& b : out.blocks) {
        EXPECT_EQ(b.source, LptDac::kSource);
        EXPECT_EQ(b.channels, 1);
        EXPECT_DOUBLE_EQ(b.rate_hz(), 44100.0);
    }
}

TEST_F(LptDacTest, BlocksStartAtTheExactTimeOfTheirFirstSample) {
    m.idle_until(dac.sample_time(10000));
    m.flush_outputs();
    m.idle_until(dac.sample_time(30001));
    m.flush_outputs();
    int64_t index = 0;
    for (const auto& b : out.blocks) {
        EXPECT_EQ(b.start, dac.sample_time(index));
        index += int64_t(b.samples.size());
    }
    EXPECT_EQ(index, 30001);
}

TEST_F(LptDacTest, AveragesTheHeldLevelOverEachOutputPeriod) {
    // Silence, then FFh from the middle of output sample 100 on.
    Ticks mid = (dac.sample_time(100) + dac.sample_time(101)) / 2;
    m.idle_until(mid);
    ASSERT_EQ(m.now(), mid);
    dac.out8(LptDac::kDataPort, 0xFF);
    m.idle_until(dac.sample_time(102));
    m.flush_outputs();
    std::vector<int16_t> s = out.samples();
    ASSERT_EQ(s.size(), 102u);
    EXPECT_EQ(s[99], 0);
    EXPECT_NEAR(s[100], 0x7F * 256 / 2, 1);
    EXPECT_EQ(s[101], 0x7F * 256);
}

TEST_F(LptDacTest, SampleStreamKeepsTheTotalOfAFastSquareWave) {
    // Bytes at the kit's 7747.9 Hz: the output carries the same mean level.
    m.out8(Pit::kControlPort, 0x36);
    m.out8(Pit::kChannel0Port, 154);
    m.out8(Pit::kChannel0Port, 0);
    int writes = 0;
    m.set_vector(8, m.register_handler("square", [&](Regs&) {
        m.out8(LptDac::kDataPort, (writes++ / 4) % 2 ? 0xA0 : 0x60);
        m.out8(Pic::kCommandPort, 0x20);
    }));
    m.out8(Pic::kDataPort, 0xFE);
    m.idle_until(dac.sample_time(44100));
    m.flush_outputs();
    int64_t sum = 0;
    for (int16_t v : out.samples()) sum += v;
    EXPECT_NEAR(double(sum) / 44100.0, 0.0, 20.0);
    EXPECT_GT(writes, 7700);
}

// A DAC fed bytes at the kit's rate for 0.2 s, with nobody taking its samples from a third
// into output period `stop` (-1: from power-on) to half-way into period `resume`.
std::vector<AudioBlock> varying_level_blocks(int64_t stop = 0, int64_t resume = 0) {
    Machine m;
    LptDac& dac = m.component<LptDac>();
    std::vector<AudioBlock> blocks;
    m.set_audio_sink([&](const AudioBlock& b) { blocks.push_back(b); });
    Ticks period = kTicksPerSecond / LptDac::kOutputRate;
    if (stop < 0) m.set_wanted_sources(0);
    m.out8(Pit::kControlPort, 0x36);
    m.out8(Pit::kChannel0Port, 154);
    m.out8(Pit::kChannel0Port, 0);
    int writes = 0;
    m.set_vector(8, m.register_handler("varying", [&](Regs&) {
        m.out8(LptDac::kDataPort, uint8_t(0x60 + (writes++ * 37) % 0x40));
        m.out8(Pic::kCommandPort, 0x20);
    }));
    m.out8(Pic::kDataPort, 0xFE);
    if (stop < resume) {
        if (stop >= 0) {
            m.idle_until(dac.sample_time(stop) + period / 3);
            m.set_wanted_sources(0);
        }
        m.idle_until(dac.sample_time(resume) + period / 2);
        m.set_wanted_sources(Machine::kAllSources);
    }
    m.idle_until(dac.sample_time(8820));
    m.flush_outputs();
    return blocks;
}

std::vector<int16_t> samples_of(const std::vector<AudioBlock>& blocks) {
    return Captured{blocks}.samples();
}

TEST(LptDacDemand, PeriodsNobodyWantsAreSilentAndTheRestAreAsIfNoneWere) {
    std::vector<AudioBlock> all = varying_level_blocks();
    std::vector<int16_t> a = samples_of(all);
    ASSERT_EQ(a.size(), 8820u);

    std::vector<int16_t> s = samples_of(varying_level_blocks(1000, 5000));
    ASSERT_EQ(s.size(), a.size());
    int silent = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        // The period the stop fell in is made; so may be those after the last write before
        // the samples are wanted again.
        if (k <= 1000 || k >= 5000 || s[k] != 0) {
            ASSERT_EQ(s[k], a[k]) << k;
        }
        silent += s[k] == 0 && a[k] != 0;
    }
    EXPECT_GT(silent, 3900);

    // Unwanted from power-on, as before a chosen start: the blocks are the same as ever.
    std::vector<AudioBlock> late = varying_level_blocks(-1, 5000);
    ASSERT_EQ(late.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(late[i].start, all[i].start) << i;
    s = samples_of(late);
    for (size_t k = 5000; k < a.size(); ++k) ASSERT_EQ(s[k], a[k]) << k;
}

}  // namespace
}  // namespace pc
