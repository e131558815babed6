#include "hosts/gus/module_loader.h"

#include <gtest/gtest.h>

#include "fake_dos.h"
#include "gf1_recorder.h"
#include "mod_builder.h"
#include "support/case_name.h"

namespace hosts::gus {
namespace {

using testing::FakeDos;
using testing::Gf1Recorder;
using testing::ModBuilder;
using testing::ModSample;

constexpr pc::FarPtr kPath{0x1000, 0x0000};
constexpr pc::FarPtr kHeaderBuffer{0x1000, 0x0100};

class LoaderTest : public ::testing::Test {
  protected:
    LoaderTest() {
        const char name[] = "MUSIC.MOD";
        for (size_t i = 0; i < sizeof name; ++i)
            machine.memory().write8(kPath.segment, uint16_t(kPath.offset + i), uint8_t(name[i]));
    }

    uint16_t load(const std::vector<uint8_t>& file) {
        dos.files["MUSIC.MOD"] = file;
        return load_module(machine, state, kPath, kHeaderBuffer);
    }
    std::vector<uint8_t> pattern_block(size_t bytes) {
        std::vector<uint8_t> out(bytes);
        uint32_t base = pc::Memory::linear(state.module.pattern_segment, 0);
        for (size_t i = 0; i < bytes; ++i) out[i] = machine.memory().read8(uint32_t(base + i));
        return out;
    }
    std::vector<uint8_t> dram(uint32_t start, size_t bytes) const {
        std::vector<uint8_t> out(bytes);
        for (size_t i = 0; i < bytes; ++i) out[i] = gf1.dram(uint32_t(start + i));
        return out;
    }

    pc::Machine machine;
    FakeDos dos{machine};
    Gf1Recorder gf1{machine};
    PlayerState state;
    ModBuilder mod;
};

TEST_F(LoaderTest, PatternCountCountsAllOrderEntries) {
    mod.song_length = 10;
    for (int i = 0; i < 10; ++i) mod.orders[i] = uint8_t(i);
    mod.orders[127] = 12;
    mod.set_cell(12, 63, 3, 0x1F, 0xABC, 0xE, 0x93);  // last cell of the last pattern
    auto file = mod.build();
    ASSERT_EQ(load(file), kLoaded);

    EXPECT_EQ(state.module.pattern_count, 13);
    EXPECT_EQ(dos.allocations.front(), 13312 / 16);
    EXPECT_EQ(pattern_block(13312),
              std::vector<uint8_t>(file.begin() + 1084, file.begin() + 1084 + 13312));
    EXPECT_EQ(state.module.song_length, 10);
    EXPECT_EQ(state.module.order_table[127], 12);
    EXPECT_EQ(dos.open_handles, 0);
}

struct SignatureCase {
    const char* signature;
    uint16_t channels;
    uint16_t master_volume;
    std::vector<int> pans;
};

class SignatureTest : public LoaderTest, public ::testing::WithParamInterface<SignatureCase> {};

TEST_P(SignatureTest, SetsChannelsVolumeAndPans) {
    const SignatureCase& c = GetParam();
    mod.signature = c.signature;
    mod.channels = c.channels;
    mod.orders[0] = 1;
    auto file = mod.build();
    ASSERT_EQ(load(file), kLoaded);

    EXPECT_EQ(state.module.channel_count, c.channels);
    EXPECT_EQ(state.module.master_volume, c.master_volume);
    EXPECT_EQ(dos.allocations.front(), 2 * c.channels * 256 / 16);
    std::vector<int> pans;
    for (int v = 0; v < 8; ++v)
        if (int pan = gf1.last(uint8_t(v), kPanPosition); pan >= 0) pans.push_back(pan);
    EXPECT_EQ(pans, c.pans);
}

INSTANTIATE_TEST_SUITE_P(Signatures, SignatureTest,
                         ::testing::Values(SignatureCase{"M.K.", 4, 64, {6, 9, 9, 6}},
                                           SignatureCase{"FLT4", 4, 64, {6, 9, 9, 6}},
                                           SignatureCase{"6CHN", 6, 48, {6, 6, 9, 9, 9, 6}},
                                           SignatureCase{"8CHN", 8, 32, {6, 6, 9, 9, 9, 9, 6, 6}},
                                           SignatureCase{"OCTA", 8, 32, {6, 6, 9, 9, 9, 9, 6, 6}}),
                         support::CaseName{});

TEST_F(LoaderTest, NoSignatureReadsFifteenInstrumentsFromA600ByteHeader) {
    mod.signature = "";
    mod.samples = {ModSample{.length_words = 200, .loop_start = 100, .loop_length = 50}};
    mod.set_cell(0, 0, 0, 1, 428, 0, 0);
    auto file = mod.build();
    ASSERT_EQ(load(file), kLoaded);

    EXPECT_EQ(state.module.channel_count, 4);
    EXPECT_EQ(state.module.master_volume, 64);
    ASSERT_GE(dos.reads.size(), 3u);
    EXPECT_EQ(dos.reads[0].count, 1084);
    EXPECT_EQ(dos.reads[1].count, 600);  // after the rewind
    EXPECT_EQ(pattern_block(1024), std::vector<uint8_t>(file.begin() + 600, file.begin() + 1624));
    // Loops of the old form are taken as stored.
    EXPECT_EQ(state.module.samples.length[0], 400);
    EXPECT_EQ(state.module.samples.loop_start[0], 100);
    EXPECT_EQ(state.module.samples.loop_length[0], 50);
}

TEST_F(LoaderTest, LoopPastTheSampleEndIsClipped) {
    mod.samples = {ModSample{.length_words = 1000,
                             .finetune = 0x1F,
                             .volume = 40,
                             .loop_start = 900,
                             .loop_length = 200}};
    ASSERT_EQ(load(mod.build()), kLoaded);
    const SampleInfo& s = state.module.samples;
    EXPECT_EQ(s.length[0], 2000);
    EXPECT_EQ(s.loop_start[0], 1800);
    EXPECT_EQ(s.loop_length[0], 200);
    EXPECT_EQ(s.finetune[0], 0x1F);  // stored whole
    EXPECT_EQ(s.volume[0], 40);
}

// Malformed headers must not send a voice outside its own sample: a loop that starts at or
// past the end is dropped, and the clip does not wrap on 16 bits.
TEST_F(LoaderTest, LoopsStayInsideTheirSample) {
    struct Case {
        const char* name;
        ModSample header;  // in words
        uint16_t loop_start, loop_length;
    } cases[] = {
        {"starts past the end",
         {.length_words = 1000, .loop_start = 1500, .loop_length = 50},
         0,
         0},
        {"starts at the end", {.length_words = 1000, .loop_start = 1000, .loop_length = 10}, 0, 0},
        {"empty slot", {.length_words = 0, .loop_start = 100, .loop_length = 10}, 0, 0},
        {"sum past 16 bits",
         {.length_words = 1000, .loop_start = 50, .loop_length = 32750},
         100,
         1900},
    };
    for (const Case& c : cases) {
        mod.samples = {c.header};
        ASSERT_EQ(load(mod.build()), kLoaded);
        const SampleInfo& s = state.module.samples;
        EXPECT_EQ(s.loop_start[0], c.loop_start) << c.name;
        EXPECT_EQ(s.loop_length[0], c.loop_length) << c.name;
    }
}

TEST_F(LoaderTest, SamplesFollowEachOtherInDramWithACopyOfTheirLastByte) {
    mod.samples = {ModSample{.length_words = 1000}, ModSample{.length_words = 1500},
                   ModSample{.length_words = 3}};
    auto file = mod.build();
    ASSERT_EQ(load(file), kLoaded);
    const SampleInfo& s = state.module.samples;
    EXPECT_EQ(s.dram_start[0], 0u);
    EXPECT_EQ(s.dram_start[1], 2001u);
    EXPECT_EQ(s.dram_start[2], 5002u);  // dram_next after the first two
    EXPECT_EQ(dram(0, 2000), ModBuilder::sample_data(mod.samples[0]));
    EXPECT_EQ(gf1.dram(2000), gf1.dram(1999));
    EXPECT_EQ(dram(2001, 3000), ModBuilder::sample_data(mod.samples[1]));
    EXPECT_EQ(gf1.dram(5001), gf1.dram(5000));
    EXPECT_EQ(gf1.dram_writes, 2001u + 3001u + 7u);
}

TEST_F(LoaderTest, SampleOfLengthTwoIsNeitherReadNorUploaded) {
    mod.samples = {ModSample{.length_words = 2, .data = {0xA1, 0xA2, 0xA3, 0xA4}},
                   ModSample{.length_words = 4}};
    auto file = mod.build();
    ASSERT_EQ(load(file), kLoaded);
    const SampleInfo& s = state.module.samples;
    EXPECT_EQ(s.length[0], 0);
    EXPECT_EQ(s.length[1], 8);
    EXPECT_EQ(s.dram_start[1], 0u);
    // The next sample's bytes are read from where the skipped sample's stand.
    std::vector<uint8_t> expected = {0xA1, 0xA2, 0xA3, 0xA4};
    auto second = ModBuilder::sample_data(mod.samples[1]);
    expected.insert(expected.end(), second.begin(), second.begin() + 4);
    EXPECT_EQ(dram(0, 8), expected);
}

TEST_F(LoaderTest, PatternsAreReadIn64KSteps) {
    mod.signature = "8CHN";
    mod.channels = 8;
    mod.orders[0] = 39;  // 40 patterns of 2048 bytes
    auto file = mod.build();
    ASSERT_EQ(load(file), kLoaded);
    uint16_t seg = state.module.pattern_segment;
    std::vector<FakeDos::Read> pattern_reads(dos.reads.begin() + 1, dos.reads.begin() + 4);
    EXPECT_EQ(pattern_reads,
              (std::vector<FakeDos::Read>{
                  {seg, 0, 0xFFFF}, {seg, 0xFFFF, 1}, {uint16_t(seg + 0x1000), 0, 16384}}));
    EXPECT_EQ(pattern_block(81920),
              std::vector<uint8_t>(file.begin() + 1084, file.begin() + 1084 + 81920));
}

TEST_F(LoaderTest, OrderEntry255LoadsAll256Patterns) {
    mod.orders[5] = 255;
    ASSERT_EQ(load(mod.build()), kLoaded);
    EXPECT_EQ(state.module.pattern_count, 256);
    EXPECT_EQ(dos.allocations.front(), 256 * 1024 / 16);
}

TEST_F(LoaderTest, OverlongSampleKeepsItsFirst65534BytesAndTheFileInStep) {
    mod.samples = {ModSample{.length_words = 0x8000}, ModSample{.length_words = 8}};
    ASSERT_EQ(load(mod.build()), kLoaded);
    const SampleInfo& s = state.module.samples;
    EXPECT_EQ(s.length[0], 65534);
    EXPECT_EQ(s.dram_start[1], 65535u);
    EXPECT_EQ(dram(65535, 16), ModBuilder::sample_data(mod.samples[1]));
}

TEST_F(LoaderTest, SampleBeyondTheCardsAddressSpaceIsNotUploaded) {
    // 16 samples of 65534 bytes (+1 each) fill 1048560 bytes; the 17th does not fit.
    for (int i = 0; i < 16; ++i) mod.samples.push_back(ModSample{.length_words = 32767});
    mod.samples.push_back(ModSample{.length_words = 100, .loop_start = 10, .loop_length = 50});
    mod.samples.push_back(ModSample{.length_words = 4});
    ASSERT_EQ(load(mod.build()), kLoaded);
    const SampleInfo& s = state.module.samples;
    EXPECT_EQ(s.dram_start[15], 15u * 65535);
    EXPECT_EQ(s.length[16], 0);
    EXPECT_EQ(s.loop_start[16], 0);
    EXPECT_EQ(s.loop_length[16], 0);
    EXPECT_EQ(s.length[17], 8);
    EXPECT_EQ(s.dram_start[17], 16u * 65535);
    EXPECT_EQ(dram(16 * 65535, 8), ModBuilder::sample_data(mod.samples[17]));
}

TEST_F(LoaderTest, MissingFileFailsWithError1) {
    EXPECT_EQ(load_module(machine, state, kPath, kHeaderBuffer), kFileNotFound);
    EXPECT_TRUE(dos.reads.empty());
    EXPECT_TRUE(dos.allocations.empty());
    EXPECT_TRUE(gf1.writes.empty());
}

TEST_F(LoaderTest, NoMemoryForPatternsFailsWithError3) {
    dos.failing_allocation = 0;
    EXPECT_EQ(load(mod.build()), kNotEnoughMemory);
    EXPECT_EQ(dos.reads.size(), 1u);  // the header only
    EXPECT_EQ(gf1.last(0, kPanPosition), 6);
    EXPECT_EQ(dos.open_handles, 0);
}

TEST_F(LoaderTest, NoStagingBlockFailsWithError3AndGivesThePatternsBack) {
    dos.failing_allocation = 1;
    mod.samples = {ModSample{.length_words = 10}};
    EXPECT_EQ(load(mod.build()), kNotEnoughMemory);
    EXPECT_EQ(dos.freed, (std::vector<uint16_t>{0x2000}));
    EXPECT_EQ(gf1.dram_writes, 0u);
}

TEST_F(LoaderTest, ShortFileLoadsWithWhatItHas) {
    auto file = mod.build();
    file.resize(1000);  // the signature is never reached
    EXPECT_EQ(load(file), kLoaded);
    EXPECT_EQ(state.module.channel_count, 4);
    EXPECT_EQ(state.module.pattern_count, 1);
}

TEST_F(LoaderTest, FreePatternsGivesThePatternBlockBack) {
    ASSERT_EQ(load(mod.build()), kLoaded);
    uint16_t seg = state.module.pattern_segment;
    free_patterns(machine, state);
    EXPECT_EQ(dos.freed.back(), seg);
}

}  // namespace
}  // namespace hosts::gus
