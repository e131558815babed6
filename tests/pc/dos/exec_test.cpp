#include <optional>
#include <vector>

#include "dos_fixture.h"
#include "pc/bios.h"
#include "pc/dos/environment.h"

namespace pc::dos {
namespace {

using calls::Reply;

class ExecTest : public DosTest {
  protected:
    // Writes a path, a tail and a parameter block at seg:0000 and up, and runs EXEC from
    // the current program.
    Reply exec_from(uint16_t seg, const std::string& path, const std::string& tail) {
        put(seg, 0x00, path + '\0');
        put(seg, 0x40, std::string(1, char(tail.size())) + tail + '\r');
        Memory& memory = machine_.memory();
        memory.write16(seg, 0xC0 + exec_block::kEnvironment, 0);
        memory.write_far(seg, 0xC0 + exec_block::kTail, FarPtr{seg, 0x40});
        memory.write_far(seg, 0xC0 + exec_block::kFcb1, FarPtr{});
        memory.write_far(seg, 0xC0 + exec_block::kFcb2, FarPtr{});
        return calls::exec(machine_, FarPtr{seg, 0}, FarPtr{seg, 0xC0});
    }
};

TEST_F(ExecTest, ChildReadsItsTailAndPrefix) {
    struct Seen {
        std::string tail;
        uint16_t psp = 0, parent = 0, memory_top = 0, environment = 0;
        uint8_t int20[2] = {}, cr = 0;
        std::optional<std::vector<uint8_t>> env;
    } seen;
    dos_.register_program("child.exe", scripted([&](Machine& m, uint16_t psp) {
                              Memory& mem = m.memory();
                              seen.psp = psp;
                              seen.tail = calls::command_tail(m, psp);
                              seen.cr = mem.read8(psp, uint16_t(psp::kTail + 1 + seen.tail.size()));
                              seen.int20[0] = mem.read8(psp, 0);
                              seen.int20[1] = mem.read8(psp, 1);
                              seen.memory_top = mem.read16(psp, psp::kMemoryTop);
                              seen.parent = mem.read16(psp, psp::kParent);
                              seen.environment = mem.read16(psp, psp::kEnvironment);
                              seen.env = read_environment(mem, seen.environment);
                          }));
    uint16_t before = free_paragraphs();

    EXPECT_EQ(dos_.run_program("C:\\CHILD.EXE", " ABAAAAPC"), 0);

    EXPECT_EQ(seen.tail, " ABAAAAPC");
    EXPECT_EQ(seen.cr, '\r');
    EXPECT_EQ(seen.int20[0], 0xCD);
    EXPECT_EQ(seen.int20[1], 0x20);
    EXPECT_EQ(seen.parent, Dos::kRootPsp);
    // Asking for FFFFh paragraphs, the child got the whole largest block, prefix included.
    EXPECT_EQ(seen.memory_top, MemoryArena::kEndSegment);
    ASSERT_TRUE(seen.env.has_value());
    EXPECT_LT(seen.environment, seen.psp);
    // The copy holds the parent's (empty) strings, then the count and the program's path.
    std::string path = "C:\\CHILD.EXE";
    std::vector<uint8_t> tail_of_env;
    for (uint16_t i = 0; i < 2 + 2 + path.size() + 1; ++i)
        tail_of_env.push_back(machine_.memory().read8(seen.environment, i));
    EXPECT_EQ(*seen.env, (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(tail_of_env, child_environment({0, 0}, path));
    EXPECT_EQ(free_paragraphs(), before);
}

TEST_F(ExecTest, NestedExecThroughParameterBlock) {
    std::string grandchild_tail;
    uint16_t grandchild_parent = 0;
    uint16_t code_seen_by_child = 0;
    dos_.register_program("GRAND.EXE", scripted([&](Machine& m, uint16_t psp) {
                              grandchild_tail = calls::command_tail(m, psp);
                              grandchild_parent = m.memory().read16(psp, psp::kParent);
                              calls::terminate(m, 42);
                              ADD_FAILURE() << "4Ch returned";
                          }));
    uint16_t child_psp = 0;
    dos_.register_program("CHILD.EXE", scripted([&](Machine& m, uint16_t psp) {
                              child_psp = psp;
                              // Leave room for the grandchild, as a host does.
                              ASSERT_TRUE(calls::resize_block(m, psp, 0x100).ok());
                              Reply reply =
                                  exec_from(uint16_t(psp + 0x10), "grand.exe", " hello world");
                              EXPECT_TRUE(reply.ok()) << uint16_t(reply.error());
                              code_seen_by_child = calls::get_return_code(m);
                              calls::terminate(m, 7);
                          }));

    EXPECT_EQ(dos_.run_program("CHILD.EXE", ""), 7);
    EXPECT_EQ(grandchild_tail, " hello world");
    EXPECT_EQ(grandchild_parent, child_psp);
    EXPECT_EQ(code_seen_by_child, 42);
    // Function 4Dh sees the child's code once, then 0.
    EXPECT_EQ(calls::get_return_code(machine_), 7);
    EXPECT_EQ(calls::get_return_code(machine_), 0);
}

TEST_F(ExecTest, UnknownProgramFailsWithFileNotFoundAndRunsNothing) {
    bool ran = false;
    dos_.register_program("PART1.EXE", scripted([&](Machine&, uint16_t) { ran = true; }));
    uint16_t before = free_paragraphs();

    for (std::string path : {"PART2.EXE", "PART1", "PART1.COM", "C:\\NOWHERE\\..\\X.EXE"}) {
        Reply reply = exec_from(kScratch, path, "");
        EXPECT_FALSE(reply.ok()) << path;
        EXPECT_EQ(reply.error(), DosError::FileNotFound) << path;
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(free_paragraphs(), before);

    try {
        dos_.run_program("GUSHOST.EXE", " ABAAAAPC");
        FAIL() << "no error";
    } catch (const ExecError& e) {
        EXPECT_EQ(e.error(), DosError::FileNotFound);
        EXPECT_NE(std::string(e.what()).find("GUSHOST.EXE"), std::string::npos) << e.what();
    }
}

TEST_F(ExecTest, ProgramIsFoundByFileNameWhateverTheCaseAndDirectory) {
    int runs = 0;
    dos_.register_program("SEQUENCE.EXE", scripted([&](Machine&, uint16_t) { ++runs; }));
    for (std::string path : {"sequence.exe", "c:\\Sequence.Exe", "C:/SUB/../SEQUENCE.EXE"})
        EXPECT_TRUE(exec_from(kScratch, path, "").ok()) << path;
    EXPECT_EQ(runs, 3);
}

TEST_F(ExecTest, EndsThroughReturnInt20hAnd4Ch) {
    dos_.register_program("RET.EXE", scripted([](Machine&, uint16_t) {}));
    dos_.register_program("INT20.EXE", scripted([](Machine& m, uint16_t) {
                              Regs regs;
                              m.interrupt(0x20, regs);
                              ADD_FAILURE() << "int 20h returned";
                          }));
    dos_.register_program("EXIT.EXE",
                          scripted([](Machine& m, uint16_t) { calls::terminate(m, 0xFF); }));
    EXPECT_EQ(dos_.run_program("RET.EXE", ""), 0);
    EXPECT_EQ(dos_.run_program("INT20.EXE", ""), 0);
    EXPECT_EQ(dos_.run_program("EXIT.EXE", ""), 0xFF);
    EXPECT_EQ(calls::get_return_code(machine_), 0x00FF);
    EXPECT_FALSE(dos_.program_running());
}

TEST_F(ExecTest, ChildMemoryAndFilesAreReleasedAtItsEnd) {
    std::ofstream(drive_root() / "DATA.BIN") << "0123456789";
    uint16_t child_handle = 0;
    dos_.register_program("CHILD.EXE", scripted([&](Machine& m, uint16_t psp) {
                              ASSERT_TRUE(calls::resize_block(m, psp, 0x40).ok());
                              for (uint16_t size : {0x100, 0x2000, 0x10})
                                  ASSERT_TRUE(calls::allocate(m, size).ok());
                              put(uint16_t(psp + 0x10), 0, std::string("DATA.BIN") + '\0');
                              Reply open = calls::open_file(m, uint16_t(psp + 0x10), 0);
                              ASSERT_TRUE(open.ok());
                              child_handle = open.regs.ax;
                              calls::terminate(m, 1);
                          }));
    // A block of the parent's survives the child.
    Reply own = calls::allocate(machine_, 0x80);
    ASSERT_TRUE(own.ok());
    uint16_t before = free_paragraphs();

    EXPECT_EQ(dos_.run_program("CHILD.EXE", ""), 1);
    EXPECT_EQ(free_paragraphs(), before);
    EXPECT_EQ(calls::close_file(machine_, child_handle).error(), DosError::InvalidHandle);
    EXPECT_TRUE(calls::free_block(machine_, own.regs.ax).ok());
}

TEST_F(ExecTest, ChildInheritsParentHandlesAndSharesThePosition) {
    std::ofstream(drive_root() / "DATA.BIN") << "0123456789";
    Reply open = calls::open_file(machine_, put_asciiz("DATA.BIN").segment, 0);
    ASSERT_TRUE(open.ok());
    uint16_t handle = open.regs.ax;
    dos_.register_program("CHILD.EXE", scripted([&](Machine& m, uint16_t psp) {
                              calls::resize_block(m, psp, 0x20);
                              Reply read = calls::read_file(m, handle, 4, psp, 0x100);
                              EXPECT_TRUE(read.ok());
                              EXPECT_EQ(read.regs.ax, 4);
                          }));
    dos_.run_program("CHILD.EXE", "");
    // Still open in the parent, and the child's read moved the shared position.
    EXPECT_EQ(calls::position_of(calls::seek_file(machine_, handle, 1, 0)), 4u);
    EXPECT_TRUE(calls::close_file(machine_, handle).ok());
}

TEST_F(ExecTest, ShortMemoryFailsExecWithNotEnoughMemory) {
    bool ran = false;
    dos_.register_program("BIG.EXE", scripted([&](Machine&, uint16_t) { ran = true; }, 0x2000));
    uint16_t total = free_paragraphs();
    // Leave less than the program needs, counting the environment's block.
    Reply hog = calls::allocate(machine_, uint16_t(total - 0x2000));
    ASSERT_TRUE(hog.ok());
    uint16_t before = free_paragraphs();

    EXPECT_EQ(exec_from(kScratch, "BIG.EXE", "").error(), DosError::NotEnoughMemory);
    EXPECT_FALSE(ran);
    EXPECT_EQ(free_paragraphs(), before);

    ASSERT_TRUE(calls::free_block(machine_, hog.regs.ax).ok());
    EXPECT_TRUE(exec_from(kScratch, "BIG.EXE", "").ok());
    EXPECT_TRUE(ran);
}

TEST_F(ExecTest, FixedSizeProgramGetsWhatItAsksFor) {
    uint16_t top = 0, psp_seen = 0;
    dos_.register_program("FIXED.EXE", scripted(
                                           [&](Machine& m, uint16_t psp) {
                                               psp_seen = psp;
                                               top = m.memory().read16(psp, psp::kMemoryTop);
                                               EXPECT_TRUE(calls::allocate(m, 0x1000).ok());
                                           },
                                           0x100, 0x400));
    dos_.run_program("FIXED.EXE", "");
    EXPECT_EQ(top - psp_seen, 0x400);
}

TEST_F(ExecTest, HardwareInterruptsKeepComingWhileAChildRuns) {
    uint32_t ticks_seen = 0;
    dos_.register_program("WAIT.EXE", scripted([&](Machine& m, uint16_t) {
                              uint32_t start = m.memory().read32(kBiosDataSegment, kBdaTickCount);
                              m.idle_until(m.now() + kTicksPerSecond);
                              ticks_seen =
                                  m.memory().read32(kBiosDataSegment, kBdaTickCount) - start;
                          }));
    // EXEC through int 21h, which entered with interrupts disabled as INT leaves them.
    EXPECT_TRUE(exec_from(kScratch, "WAIT.EXE", "").ok());
    EXPECT_EQ(ticks_seen, 18u);
}

TEST_F(ExecTest, MachineStopInsideAChildLeavesDosConsistent) {
    dos_.register_program("LONG.EXE", scripted([&](Machine& m, uint16_t psp) {
                              calls::resize_block(m, psp, 0x100);
                              calls::allocate(m, 0x100);
                              m.idle_until(m.now() + 10 * kTicksPerSecond);
                          }));
    uint16_t before = free_paragraphs();
    machine_.set_stop_time(machine_.now() + kTicksPerSecond);
    EXPECT_THROW(dos_.run_program("LONG.EXE", ""), MachineStop);
    machine_.set_stop_time(INT64_MAX);
    EXPECT_FALSE(dos_.program_running());
    EXPECT_EQ(dos_.current_psp(), Dos::kRootPsp);
    EXPECT_EQ(free_paragraphs(), before);
}

TEST_F(ExecTest, TerminateWithNoProgramRunningReturns) {
    calls::terminate(machine_, 3);
    EXPECT_FALSE(dos_.program_running());
}

}  // namespace
}  // namespace pc::dos
