#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/dos/dos_error.h"
#include "pc/dos/drive.h"
#include "pc/dos/memory_arena.h"
#include "pc/dos/process.h"
#include "pc/dos/program.h"
#include "pc/dos/program_registry.h"
#include "pc/dos/psp.h"
#include "pc/regs.h"

namespace pc {
class Machine;
}

namespace pc::dos {

// A top-level EXEC that could not start its program.
class ExecError : public std::runtime_error {
  public:
    ExecError(const std::string& dos_path, DosError error);
    DosError error() const { return error_; }

  private:
    DosError error_;
};

// DOS on int 21h (and int 20h): the memory arena below A000h, read-only files on one
// sandboxed drive, EXEC of built-in programs, print, terminate and return codes.
class Dos {
  public:
    // Below the arena: the root's prefix and environment, from which the first program is
    // started and which owns what is allocated outside any program.
    static constexpr uint16_t kRootPsp = 0x0060;
    static constexpr uint16_t kRootEnvironment = 0x0070;
    static constexpr uint16_t kFirstMcb = 0x0080;

    explicit Dos(Machine& machine);
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    void set_drive_root(const std::filesystem::path& root) { drive_.set_root(root); }
    void register_program(const std::string& dos_name, ProgramFactory factory) {
        registry_.add(dos_name, std::move(factory));
    }
    // Runs a program as EXEC does, from whatever program is current (the root when none is);
    // `tail` is the command tail as it stands after the program's name, leading blank
    // included. Returns its return code; throws ExecError when it cannot be started.
    uint8_t run_program(const std::string& dos_path, const std::string& tail);

    MemoryArena& arena() { return arena_; }
    const Drive& drive() const { return drive_; }
    uint16_t current_psp() const { return processes_.back().psp; }
    bool program_running() const { return processes_.size() > 1; }

  private:
    struct ExecRequest {
        std::string path;
        uint16_t environment = 0;
        std::string tail;
        Fcb fcb1 = blank_fcb();
        Fcb fcb2 = blank_fcb();
    };
    struct ExecOutcome {
        DosError error = DosError::None;
        uint8_t return_code = 0;
    };
    struct ProgramBlocks {
        DosError error = DosError::None;
        uint16_t environment = 0;
        uint16_t psp = 0;
        uint16_t paragraphs = 0;
    };

    void int21(Regs& regs);
    Process& current() { return processes_.back(); }

    // console (dos_console.cpp) and vectors (dos.cpp)
    void print_string(Regs& regs);
    void set_vector(Regs& regs);
    void get_vector(Regs& regs);

    // memory (dos_memory.cpp)
    void allocate_memory(Regs& regs);
    void free_memory(Regs& regs);
    void resize_memory(Regs& regs);

    // files (dos_files.cpp)
    void open_file(Regs& regs);
    void close_file(Regs& regs);
    void read_file(Regs& regs);
    void seek_file(Regs& regs);
    uint32_t bounded_transfer(uint16_t seg, uint16_t off, uint32_t count) const;

    // programs (dos_exec.cpp)
    void exec(Regs& regs);
    ExecOutcome execute(const ExecRequest& request);
    ProgramBlocks allocate_program(const std::vector<uint8_t>& environment, const Program& program);

    // ends (dos_terminate.cpp)
    void terminate(uint8_t return_code);
    void get_return_code(Regs& regs);
    void record_return_code(uint8_t return_code);
    void end_program(uint16_t psp);

    Machine& machine_;
    MemoryArena arena_;
    Drive drive_;
    ProgramRegistry registry_;
    std::vector<Process> processes_;
    uint16_t last_return_code_ = 0;  // termination type in AH, code in AL
};

}  // namespace pc::dos
