#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "pc/dos/memory_arena.h"
#include "pc/far_ptr.h"
#include "pc/machine.h"

// What every fuzz target needs around the code it drives: a broken invariant ends the run as
// a crash, a drive directory of the process's own, a watch on the DOS calls that records
// which memory DOS handed out, and a copy of conventional memory to compare with.
namespace fuzz {

// Reports the broken invariant and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what);
inline void require(bool holds, const char* what) {
    if (!holds) fail(what);
}

// Turns the bytes of an input into a reader of small fields, with zeros past its end.
class InputReader {
  public:
    explicit InputReader(std::span<const uint8_t> data) : data_(data) {}
    uint8_t byte() { return at_ < data_.size() ? data_[at_++] : 0; }
    uint16_t word() { return uint16_t(byte() | (byte() << 8)); }
    std::span<const uint8_t> take(size_t count);
    std::span<const uint8_t> rest() { return take(data_.size()); }

  private:
    std::span<const uint8_t> data_;
    size_t at_ = 0;
};

// A directory under the system's temporary directory, the same for the whole process and
// removed when it ends. Each call of `fresh` empties it again.
class ScratchDrive {
  public:
    explicit ScratchDrive(const std::string& name);
    ~ScratchDrive();
    ScratchDrive(const ScratchDrive&) = delete;
    ScratchDrive& operator=(const ScratchDrive&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void fresh();
    void write(const std::filesystem::path& relative, std::span<const uint8_t> bytes);

  private:
    std::filesystem::path base_;  // holds root_ and whatever lies outside it
    std::filesystem::path root_;
};

// A block of DOS memory: segment and paragraphs.
struct Block {
    uint16_t segment = 0;
    uint16_t paragraphs = 0;
    uint32_t begin() const { return uint32_t(segment) * 16; }
    uint32_t end() const { return begin() + uint32_t(paragraphs) * 16; }
    bool holds(uint32_t linear) const { return linear >= begin() && linear < end(); }
};

// Sits in front of DOS on int 21h for as long as it lives: every block that DOS allocates or
// resizes, every memory control block the chain has shown, and the handles opened and
// closed. After every call the chain must still be whole.
class DosWatch {
  public:
    explicit DosWatch(pc::Machine& machine);
    ~DosWatch();
    DosWatch(const DosWatch&) = delete;
    DosWatch& operator=(const DosWatch&) = delete;

    // Memory the program was given to write: a block it was handed, or a control block.
    bool given(uint32_t linear) const;
    // The block at `segment` as DOS handed it out, if it did.
    const Block* block_at(uint16_t segment) const;
    void give(Block block) { blocks_.push_back(block); }
    int open_handles() const { return opened_ - closed_; }
    int calls() const { return calls_; }

  private:
    void call(pc::Regs& regs);
    void record_chain();

    pc::Machine& machine_;
    pc::FarPtr dos_;
    pc::FarPtr hook_;
    std::vector<Block> blocks_;
    std::vector<uint16_t> control_blocks_;
    int opened_ = 0;
    int closed_ = 0;
    int calls_ = 0;
};

// Conventional memory (below the video window) as it stood when the copy was taken.
class MemorySnapshot {
  public:
    explicit MemorySnapshot(pc::Machine& machine);
    // Fails the run at the first byte that changed where `may_change` says it must not.
    void require_unchanged_except(const std::function<bool(uint32_t)>& may_change,
                                  const char* what) const;

  private:
    pc::Machine& machine_;
    std::vector<uint8_t> bytes_;
};

// The blocks of the memory control block chain that are in use, in chain order; fails the
// run when the chain is broken. Free blocks are left out: DOS merges them lazily, so two
// arenas with the same blocks in use may still differ in how their free memory is split.
std::vector<pc::dos::ArenaBlock> blocks_in_use(pc::Machine& machine);

// The BIOS time of day (tick count and midnight flag), which the timer interrupt keeps
// whenever time passes.
bool bios_time_of_day(uint32_t linear);

// Writes `text` and its terminating zero at `where`.
void write_asciiz(pc::Machine& machine, pc::FarPtr where, const std::string& text);

}  // namespace fuzz
