#include <gtest/gtest.h>

#include <memory>

#include "app/launcher.h"
#include "app/sequencer.h"
#include "hosts/host_front.h"
#include "pc/dos/dos.h"
#include "pc/machine.h"

namespace app {
namespace {

// A program that records what a host would see of its launch.
class RecordingProgram : public pc::dos::Program {
  public:
    explicit RecordingProgram(std::function<void(pc::Machine&, uint16_t)> body)
        : body_(std::move(body)) {}
    uint16_t min_paragraphs() const override { return 0x20; }
    uint16_t max_paragraphs() const override { return 0x20; }
    void run(pc::Machine& m, uint16_t psp) override { body_(m, psp); }

  private:
    std::function<void(pc::Machine&, uint16_t)> body_;
};

std::string read_asciiz(pc::Machine& m, pc::FarPtr p) {
    std::string s;
    for (uint16_t i = 0; i < 200; ++i) {
        uint8_t c = m.memory().read8(p.segment, uint16_t(p.offset + i));
        if (!c) break;
        s.push_back(char(c));
    }
    return s;
}

TEST(Launcher, EncodesTheExampleAddress) {
    EXPECT_EQ(encode_host_params_address(0x2F00, 0x0010), "ABAAAAPC");
}

TEST(Launcher, HostsDecodeTheSamePathsAndPort) {
    for (std::string host : {"MIXHOST.EXE", "GUSHOST.EXE"}) {
        pc::Machine m;
        auto& dos = m.component<pc::dos::Dos>();
        dos.register_program(Launcher::kName, [] { return std::make_unique<Launcher>(); });
        std::string child, module;
        uint16_t port = 0;
        dos.register_program(host, [&] {
            return std::make_unique<RecordingProgram>([&](pc::Machine& mm, uint16_t psp) {
                hosts::TailDecode d = hosts::decode_host_params_address(mm, psp);
                ASSERT_TRUE(d.ok());
                port = mm.memory().read16(d.params.segment, d.params.offset);
                pc::FarPtr c{d.params.segment, uint16_t(d.params.offset + 2)};
                child = read_asciiz(mm, c);
                module =
                    read_asciiz(mm, pc::FarPtr{c.segment, uint16_t(c.offset + child.size() + 1)});
            });
        });
        EXPECT_EQ(dos.run_program(Launcher::kName,
                                  launcher_tail(host, 0x240, "SEQUENCE.EXE", "RETRACE.MOD")),
                  0);
        EXPECT_EQ(child, "SEQUENCE.EXE");
        EXPECT_EQ(module, "RETRACE.MOD");
        EXPECT_EQ(port, 0x240);
    }
}

TEST(Sequencer, RunsTheFourPartsInOrder) {
    pc::Machine m;
    auto& dos = m.component<pc::dos::Dos>();
    std::vector<std::string> ran;
    for (std::string name : {"PART1.EXE", "PART2.EXE", "PART3.EXE", "PART4.EXE"})
        dos.register_program(name, [&ran, name] {
            return std::make_unique<RecordingProgram>(
                [&ran, name](pc::Machine&, uint16_t) { ran.push_back(name); });
        });
    dos.register_program(Sequencer::kName, [] { return std::make_unique<Sequencer>(); });
    EXPECT_EQ(dos.run_program(Sequencer::kName, ""), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"PART1.EXE", "PART2.EXE", "PART3.EXE", "PART4.EXE"}));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(Launcher, BadTailPrintsUsageAndFails) {
    pc::Machine m;
    auto& dos = m.component<pc::dos::Dos>();
    std::string console;
    m.set_console_sink([&](const std::string& s) { console += s; });
    dos.register_program(Launcher::kName, [] { return std::make_unique<Launcher>(); });
    for (std::string tail : {"", " MIXHOST.EXE", " MIXHOST.EXE zz SEQUENCE.EXE RETRACE.MOD",
                             " MIXHOST.EXE 12345 SEQUENCE.EXE RETRACE.MOD"}) {
        console.clear();
        EXPECT_EQ(dos.run_program(Launcher::kName, tail), 1) << tail;
        EXPECT_NE(console.find("usage: LAUNCH"), std::string::npos) << tail;
    }
}

}  // namespace
}  // namespace app
