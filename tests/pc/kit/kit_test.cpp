#include "pc/kit/kit.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/bios.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/kit/test_module.h"
#include "pc/lpt_dac.h"
#include "pc/machine.h"
#include "support/case_name.h"

namespace pc::kit {
namespace {

using testing_modules::TestModule;

constexpr uint16_t kPeriodC2 = 428;
constexpr uint16_t kDivisor = 154;

class KitTest : public testing::Test {
  protected:
    KitTest() : dos(m.component<dos::Dos>()), kit(m.component<Kit>()) {
        drive = testing_modules::fresh_drive(
            testing::UnitTest::GetInstance()->current_test_info()->name());
        dos.set_drive_root(drive);
        path_block = dos::calls::allocate(m, 2).regs.ax;
        kit.words().kit_output_device = kDeviceParallelDac;
        kit.words().kit_timer_divisor = kDivisor;
        kit.select_output();
    }

    ~KitTest() override { std::filesystem::remove_all(drive); }

    LoadResult load(const TestModule& module, const std::string& name = "SONG.MOD") {
        module.write(drive / name);
        return load_path(name);
    }
    LoadResult load_path(const std::string& name) {
        for (size_t i = 0; i <= name.size(); ++i)
            m.memory().write8(path_block, uint16_t(i), i < name.size() ? uint8_t(name[i]) : 0);
        return kit.load_module(FarPtr{path_block, 0});
    }
    uint16_t largest_free() { return dos.arena().largest_free().largest; }

    // Runs interrupt by interrupt until the kit has made `count` player ticks.
    void run_to_tick(uint64_t count) {
        while (kit.player_ticks() < count) m.advance(Ticks(kDivisor) * kTicksPerPitClock);
    }

    Machine m;
    dos::Dos& dos;
    Kit& kit;
    std::filesystem::path drive;
    uint16_t path_block = 0;
};

struct LayoutCase {
    const char* signature;
    int instruments;
};

class KitLayout : public KitTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(KitLayout, SignatureAt1080DecidesTheInstrumentCount) {
    TestModule module(GetParam().signature);
    module.add_constant_sample(10, 40);
    ASSERT_FALSE(load(module).carry);
    EXPECT_EQ(kit.module().layout->instruments, GetParam().instruments);
    EXPECT_EQ(kit.module().samples[0].volume, 40);
}

INSTANTIATE_TEST_SUITE_P(Signatures, KitLayout,
                         testing::Values(LayoutCase{"M.K.", 31}, LayoutCase{"FLT4", 31},
                                         LayoutCase{"8CHN", 15}, LayoutCase{"6CHN", 15},
                                         LayoutCase{"OCTA", 15}, LayoutCase{"", 15}),
                         support::CaseName{});

TEST_F(KitTest, ModuleGoesIntoDosBlocksAndComesBackOut) {
    uint16_t free_before = largest_free();
    TestModule module;
    module.add_constant_sample(7, 64, 100);
    module.add_constant_sample(-3, 64, 0);  // no data: no block
    module.add_constant_sample(9, 64, 20);
    module.add_pattern();
    module.set_orders({0, 1, 0});
    module.cell(1, 5, 3, 1, kPeriodC2, 0, 0);
    ASSERT_FALSE(load(module).carry);

    const LoadedModule& loaded = kit.module();
    EXPECT_EQ(loaded.pattern_count, 2);
    EXPECT_EQ(m.memory().read8(loaded.pattern_segment, 1024 + 5 * 16 + 8 + 1), kPeriodC2 & 0xFF);
    EXPECT_NE(loaded.sample_segments[0], 0);
    EXPECT_EQ(loaded.sample_segments[1], 0);
    EXPECT_EQ(m.memory().read8(loaded.sample_segments[0], 99), 7);
    EXPECT_EQ(m.memory().read8(loaded.sample_segments[2], 19), 9);
    EXPECT_LT(largest_free(), free_before);

    kit.free_module();
    EXPECT_EQ(largest_free(), free_before);
}

TEST_F(KitTest, MissingFileSetsCarryAndAllocatesNothing) {
    uint16_t free_before = largest_free();
    FarPtr timer = m.vector(8);
    LoadResult r = load_path("NONE.MOD");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, uint16_t(dos::DosError::FileNotFound));
    EXPECT_EQ(largest_free(), free_before);
    EXPECT_EQ(m.vector(8), timer);
}

TEST_F(KitTest, ModuleThatDoesNotFitIsRefusedWithNothingLeftAllocated) {
    TestModule module;
    module.add_constant_sample(1, 64, 60000);
    module.add_constant_sample(2, 64, 60000);
    module.write(drive / "BIG.MOD");
    // Leave room for the header and the patterns, not for both samples.
    uint16_t leave = 200 + 64 + 60000 / 16;
    uint16_t hog = dos::calls::allocate(m, uint16_t(largest_free() - leave)).regs.ax;
    ASSERT_NE(hog, 0);
    uint16_t free_before = largest_free();
    LoadResult r = load_path("BIG.MOD");
    EXPECT_TRUE(r.carry);
    EXPECT_EQ(r.ax, uint16_t(dos::DosError::NotEnoughMemory));
    EXPECT_EQ(largest_free(), free_before);
    dos::calls::free_block(m, hog);
}

TEST_F(KitTest, ShortFileReadsAsZeros) {
    TestModule module;
    module.add_constant_sample(5, 64, 200);
    std::vector<uint8_t> bytes = module.bytes();
    bytes.resize(bytes.size() - 150);  // the file ends inside the sample
    std::ofstream(drive / "CUT.MOD", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_FALSE(load_path("CUT.MOD").carry);
    EXPECT_EQ(m.memory().read8(kit.module().sample_segments[0], 49), 5);
    EXPECT_EQ(m.memory().read8(kit.module().sample_segments[0], 50), 0);
}

TEST_F(KitTest, PlaybackTakesTheTimerAndStopGivesItBack) {
    TestModule module;
    ASSERT_FALSE(load(module).carry);
    FarPtr bios_timer = m.vector(8);
    uint32_t time_of_day = m.memory().read32(kBiosDataSegment, kBdaTickCount);

    kit.start_playback();
    EXPECT_TRUE(m.interrupts_enabled());
    EXPECT_EQ(m.vector(8), kit.mixer_address());
    EXPECT_EQ(m.pit().divisor(), kDivisor);
    EXPECT_EQ(m.pit().mode(), 3);
    EXPECT_TRUE(m.pic().auto_eoi());
    EXPECT_EQ(m.pic().mask(), 0);
    m.idle_until(m.now() + kTicksPerSecond);
    EXPECT_EQ(m.memory().read32(kBiosDataSegment, kBdaTickCount), time_of_day);
    EXPECT_EQ(kit.player_ticks(), 51u);  // 7747.9 interrupts, the first makes a tick

    kit.stop_playback();
    EXPECT_EQ(m.vector(8), bios_timer);
    EXPECT_EQ(m.pit().divisor(), 0x10000u);
    EXPECT_EQ(m.pit().mode(), 3);
    EXPECT_FALSE(m.pic().auto_eoi());
    EXPECT_EQ(m.pic().mask(), 0);
    m.idle_until(m.now() + kTicksPerSecond);
    EXPECT_GT(m.memory().read32(kBiosDataSegment, kBdaTickCount), time_of_day);
}

struct TempoCase {
    uint8_t param;  // 0: no tempo command
    uint32_t interrupts_per_tick;
};

class KitTempo : public KitTest, public testing::WithParamInterface<TempoCase> {};

TEST_P(KitTempo, TempoCommandSetsTheInterruptsPerTick) {
    TestModule module;
    if (GetParam().param != 0) module.cell(0, 0, 4, 0, 0, 0xF, GetParam().param);
    ASSERT_FALSE(load(module).carry);
    kit.start_playback();
    run_to_tick(2);
    EXPECT_EQ(kit.interrupts_per_tick(), GetParam().interrupts_per_tick);
    Ticks second_tick = m.now();
    run_to_tick(3);
    EXPECT_EQ(m.now() - second_tick,
              Ticks(GetParam().interrupts_per_tick) * kDivisor * kTicksPerPitClock);
}

INSTANTIATE_TEST_SUITE_P(Tempos, KitTempo,
                         testing::Values(TempoCase{0, 154}, TempoCase{0x7D, 154},
                                         TempoCase{0x40, 302}, TempoCase{0x20, 605},
                                         TempoCase{0xFF, 75}, TempoCase{0x1F, 154}),
                         support::CaseName{});  // below 32: the speed

TEST_F(KitTest, LevelPulseFallsByTwoPerTick) {
    TestModule module;
    int ins = module.add_constant_sample(20, 40);
    module.cell(0, 0, 2, ins, kPeriodC2, 0, 0);
    module.cell(0, 0, 3, 0, 0, 0xC, 0x50);    // volume command: min(50h, 64)
    module.cell(0, 1, 1, ins, 0, 0, 0);       // an instrument without a note
    module.cell(0, 1, 4, ins, 0, 0xC, 0x10);  // the command comes after the instrument
    ASSERT_FALSE(load(module).carry);
    kit.start_playback();

    run_to_tick(1);  // row 0
    EXPECT_EQ(kit.words().channel_level[1], 40);
    EXPECT_EQ(kit.words().channel_level[2], 64);
    for (uint16_t t = 1; t <= 20; ++t) {
        run_to_tick(1 + t);
        ASSERT_EQ(kit.words().channel_level[1], 40 - 2 * t) << t;
        if (t == 6) {  // row 1 at speed 6
            EXPECT_EQ(kit.words().channel_level[0], 40);
            EXPECT_EQ(kit.words().channel_level[3], 0x10);
        }
    }
    run_to_tick(40);
    EXPECT_EQ(kit.words().channel_level[1], 0);
    EXPECT_EQ(kit.words().channel_level[2], 0);
}

TEST_F(KitTest, SpeedCommandAndTheSongLoopingKeepTheRowsComing) {
    TestModule module;
    int ins = module.add_constant_sample(20, 30);
    module.cell(0, 0, 1, ins, kPeriodC2, 0xF, 0x02);  // two ticks per row
    module.cell(0, 1, 2, ins, kPeriodC2, 0, 0);
    ASSERT_FALSE(load(module).carry);
    kit.start_playback();
    run_to_tick(3);  // ticks 1, 2: row 0; tick 3: row 1
    EXPECT_EQ(kit.words().channel_level[0], 26);
    EXPECT_EQ(kit.words().channel_level[1], 30);
    run_to_tick(1 + 64 * 2);  // the song starts again at row 0
    EXPECT_EQ(kit.words().channel_level[0], 30);
}

TEST_F(KitTest, MasterVolumeIsTakenUpAtRowsAndSlideSteps) {
    TestModule module;
    int loud = module.add_constant_sample(50, 64);
    int soft = module.add_constant_sample(50, 63);
    module.cell(0, 0, 1, loud, kPeriodC2, 0, 0);
    module.cell(0, 0, 2, soft, kPeriodC2, 0, 0);
    module.cell(0, 0, 3, soft, kPeriodC2, 0xA, 0x00);  // a slide by 0 steps every tick
    ASSERT_FALSE(load(module).carry);
    kit.start_playback();
    run_to_tick(2);
    EXPECT_EQ(kit.volume_table(0), 64);
    EXPECT_EQ(kit.volume_table(1), 63);

    kit.words().master_volume = 1;
    run_to_tick(3);
    EXPECT_EQ(kit.volume_table(0), 64);  // not before the next row
    EXPECT_EQ(kit.volume_table(2), 0);   // the sliding channel takes it up at once
    run_to_tick(7);                      // row 1
    EXPECT_EQ(kit.volume_table(0), 1);   // only a channel at volume 64 keeps a table
    EXPECT_EQ(kit.volume_table(1), 0);

    kit.words().master_volume = 0;
    run_to_tick(13);
    EXPECT_EQ(kit.volume_table(0), 0);
}

TEST_F(KitTest, EachInterruptWritesTheMixedByteToThePrinterPort) {
    TestModule module;
    int a = module.add_constant_sample(100, 64);
    int b = module.add_constant_sample(-60, 32);
    module.cell(0, 0, 1, a, kPeriodC2, 0, 0);
    module.cell(0, 0, 2, b, kPeriodC2, 0, 0);
    ASSERT_FALSE(load(module).carry);
    int writes = 0;
    m.set_trace([&](const TraceRecord& r) {
        if (r.kind == TraceRecord::Out && r.port_or_vector == LptDac::kDataPort) ++writes;
    });
    kit.start_playback();
    run_to_tick(2);
    m.set_trace(nullptr);
    EXPECT_EQ(writes, 1 + 154);
    // (100 x 64/64 + (-60) x 32/64) >> 2, as an unsigned byte
    EXPECT_EQ(m.component<LptDac>().level(), (70 >> 2) + 0x80);

    kit.words().master_volume = 32;
    run_to_tick(8);  // row 1 takes it up
    EXPECT_EQ(m.component<LptDac>().level(), ((50 + (-60 * 16 >> 6)) >> 2) + 0x80);
}

TEST_F(KitTest, FifteenInstrumentModulePlaysAsTheKitReadIt) {
    TestModule module("");
    int ins = module.add_constant_sample(80, 33);
    module.cell(0, 0, 1, ins, kPeriodC2, 0, 0);
    ASSERT_FALSE(load(module).carry);
    kit.start_playback();
    run_to_tick(2);
    EXPECT_EQ(kit.words().channel_level[0], 31);
    EXPECT_EQ(m.component<LptDac>().level(), ((80 * 33 >> 6) >> 2) + 0x80);
}

}  // namespace
}  // namespace pc::kit
