#include "hosts/gus/gushost_main.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "mod_builder.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/gf1/gf1.h"
#include "pc/machine.h"

namespace hosts::gus {
namespace {

using testing::ModBuilder;
using testing::ModSample;
namespace calls = pc::dos::calls;

class ChildProgram : public pc::dos::Program {
  public:
    explicit ChildProgram(std::function<void(pc::Machine&)> body) : body_(std::move(body)) {}
    uint16_t min_paragraphs() const override { return 0x40; }
    void run(pc::Machine& machine, uint16_t) override { body_(machine); }

  private:
    std::function<void(pc::Machine&)> body_;
};

struct ClockRead {
    pc::Ticks time;
    uint16_t ax, bx, cx;
};

// GUSHOST.EXE on DOS with the card, started as a launcher starts it, with a child that reads
// the music clock for a while.
class GushostTest : public ::testing::Test {
  protected:
    static constexpr uint16_t kCardPort = 0x240;

    GushostTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        drive_ = std::filesystem::path(::testing::TempDir()) /
                 ("gushost_" + std::to_string(getpid()) + "_" + std::string(info->name()));
        std::filesystem::remove_all(drive_);
        std::filesystem::create_directories(drive_);
        dos.set_drive_root(drive_);
        gf1.set_base_port(kCardPort);
        dos.register_program(GusHost::kDosName, make_gushost);
        dos.register_program("CHILD.EXE", [this] {
            return std::make_unique<ChildProgram>([this](pc::Machine& m) { child(m); });
        });
        machine.set_console_sink([this](const std::string& text) { console += text; });
        machine.set_audio_sink([this](const pc::AudioBlock& block) {
            for (int16_t s : block.samples) loudest = std::max<int>(loudest, std::abs(s));
        });
        bios_timer = machine.vector(8);
        clock_vector = machine.vector(0x60);
    }
    ~GushostTest() override { std::filesystem::remove_all(drive_); }

    void write_module(const std::vector<uint8_t>& bytes, const char* name = "MUSIC.MOD") {
        std::ofstream(drive_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // HostParams in a block of its own, and the tail that points at it.
    std::string host_params(const std::string& child_path, const std::string& module_path,
                            uint16_t port = kCardPort) {
        uint16_t segment = calls::allocate(machine, 16).regs.ax;
        uint16_t offset = 0x0010;
        machine.memory().write16(segment, offset, port);
        std::string paths = child_path + '\0' + module_path + '\0';
        for (size_t i = 0; i < paths.size(); ++i)
            machine.memory().write8(segment, uint16_t(offset + 2 + i), uint8_t(paths[i]));
        return " " + letters(offset) + letters(segment);
    }
    static std::string letters(uint16_t value) {
        std::string out;
        for (int digit = 0; digit < 4; ++digit) out += char('A' + ((value >> (4 * digit)) & 15));
        return out;
    }
    uint8_t run_host(const std::string& tail) {
        uint8_t code = dos.run_program(GusHost::kDosName, tail);
        host_ended = machine.now();
        return code;
    }
    void child(pc::Machine& m) {
        ran_child = true;
        pc::Ticks end = m.now() + pc::kTicksPerSecond * 3 / 2;
        while (m.now() < end) {
            pc::Regs r;
            m.interrupt(0x60, r);
            reads.push_back({m.now(), r.ax, r.bx, r.cx});
            m.advance(pc::kTicksPerSecond / 1000);
        }
        child_ended = m.now();
    }
    double fade_ticks() const { return pc::to_seconds(host_ended - child_ended) * 70.01; }
    uint16_t largest_free_block() { return calls::allocate(machine, 0xFFFF).regs.bx; }

    static ModBuilder four_notes() {
        ModBuilder mod;
        mod.samples = {ModSample{.length_words = 1000, .loop_start = 0, .loop_length = 1000}};
        mod.set_cell(0, 0, 0, 1, 428, 0, 0);
        mod.set_cell(0, 0, 1, 1, 428, 0xC, 32);
        mod.set_cell(0, 0, 3, 1, 214, 0xC, 16);
        return mod;
    }

    pc::Machine machine;
    pc::dos::Dos& dos = machine.component<pc::dos::Dos>();
    pc::gf1::Gf1& gf1 = machine.component<pc::gf1::Gf1>();
    std::filesystem::path drive_;
    pc::FarPtr bios_timer, clock_vector;
    std::string console;
    int loudest = 0;
    bool ran_child = false;
    std::vector<ClockRead> reads;
    pc::Ticks child_ended = 0, host_ended = 0;
};

TEST_F(GushostTest, PlaysWhileTheChildRunsThenFadesAndPutsEverythingBack) {
    write_module(four_notes().build());
    std::string tail = host_params("CHILD.EXE", "MUSIC.MOD");
    uint16_t free_before = largest_free_block();
    EXPECT_EQ(run_host(tail), 0);
    EXPECT_EQ(console, "");

    ASSERT_TRUE(ran_child);
    ASSERT_FALSE(reads.empty());
    for (size_t i = 1; i < reads.size(); ++i) EXPECT_GE(reads[i].ax, reads[i - 1].ax);
    EXPECT_NEAR(reads.back().ax - reads.front().ax, 1.5 * 70.01, 1.5);
    EXPECT_EQ(reads.back().bx, 0x203F);  // channel 1: 64 read as 63; channel 2: C20
    EXPECT_EQ(reads.back().cx, 0x1000);
    EXPECT_GT(loudest, 1000);

    EXPECT_NEAR(fade_ticks(), 64, 1.5);
    EXPECT_EQ(machine.vector(8), bios_timer);
    EXPECT_EQ(machine.vector(0x60), clock_vector);
    EXPECT_EQ(machine.pit().divisor(), 65536u);
    EXPECT_EQ(largest_free_block(), free_before);
}

TEST_F(GushostTest, SixChannelModuleFadesIn48Ticks) {
    ModBuilder mod = four_notes();
    mod.signature = "6CHN";
    mod.channels = 6;
    mod.patterns.clear();
    write_module(mod.build());
    EXPECT_EQ(run_host(host_params("CHILD.EXE", "MUSIC.MOD")), 0);
    EXPECT_NEAR(fade_ticks(), 48, 1.5);
}

TEST_F(GushostTest, MissingChildFadesAtOnce) {
    write_module(four_notes().build());
    std::string tail = host_params("NOWHERE.EXE", "MUSIC.MOD");
    child_ended = machine.now();
    EXPECT_EQ(run_host(tail), 0);
    EXPECT_EQ(console, "");
    EXPECT_LT(pc::to_seconds(host_ended - child_ended), 1.2);
    EXPECT_EQ(machine.vector(8), bios_timer);
}

TEST_F(GushostTest, MissingModuleIsReported) {
    EXPECT_EQ(run_host(host_params("CHILD.EXE", "NONE.MOD")), 0);
    EXPECT_EQ(console, "    File or path not found!");
    EXPECT_FALSE(ran_child);
    EXPECT_EQ(machine.vector(8), bios_timer);
    EXPECT_EQ(machine.vector(0x60), clock_vector);
}

TEST_F(GushostTest, NoMemoryForThePatternsIsReported) {
    ModBuilder mod = four_notes();
    mod.orders[0] = 19;  // 20 patterns: 1280 paragraphs
    write_module(mod.build());
    std::string tail = host_params("CHILD.EXE", "MUSIC.MOD");
    calls::allocate(machine, uint16_t(largest_free_block() - kGushostParagraphs - 200));
    EXPECT_EQ(run_host(tail), 0);
    EXPECT_EQ(console, "    Not enough memory!");
    EXPECT_FALSE(ran_child);
}

TEST_F(GushostTest, EveryBadTailGetsTheOneMessage) {
    write_module(four_notes().build());
    std::string good = host_params("CHILD.EXE", "MUSIC.MOD");
    std::string too_long = host_params("CHILD.EXE", std::string(70, 'M'));
    for (const std::string& tail :
         {std::string(), good.substr(0, 4), good.substr(0, 5) + "Q" + good.substr(6),
          good.substr(0, 8), good + "X", too_long}) {
        console.clear();
        EXPECT_EQ(run_host(tail), 0) << tail;
        EXPECT_EQ(console, "    Internal Error. Restart the computer and try again.") << tail;
    }
    EXPECT_FALSE(ran_child);
}

}  // namespace
}  // namespace hosts::gus
