#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "pc/bios.h"
#include "pc/dos/dos.h"

namespace fuzz {

namespace {
constexpr uint8_t kDosVector = 0x21;
constexpr uint8_t kAllocate = 0x48;
constexpr uint8_t kResize = 0x4A;
constexpr uint8_t kOpen = 0x3D;
constexpr uint8_t kClose = 0x3E;
}  // namespace

void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

std::span<const uint8_t> InputReader::take(size_t count) {
    count = std::min(count, data_.size() - at_);
    std::span<const uint8_t> part = data_.subspan(at_, count);
    at_ += count;
    return part;
}

// --- ScratchDrive ---

ScratchDrive::ScratchDrive(const std::string& name) {
    // The process id keeps parallel fuzzing jobs apart.
    base_ = std::filesystem::temp_directory_path() /
            ("retrace-fuzz-" + name + "-" + std::to_string(::getpid()));
    root_ = base_ / "drive";
    fresh();
}

ScratchDrive::~ScratchDrive() {
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
}

void ScratchDrive::fresh() {
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(root_);
}

void ScratchDrive::write(const std::filesystem::path& relative, std::span<const uint8_t> bytes) {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    require(bool(out), "the scratch drive takes the file");
}

// --- DosWatch ---

DosWatch::DosWatch(pc::Machine& machine)
    : machine_(machine),
      dos_(machine.vector(kDosVector)),
      hook_(machine.register_handler("fuzz dos watch", [this](pc::Regs& regs) { call(regs); })) {
    machine_.set_vector(kDosVector, hook_);
    record_chain();
}

DosWatch::~DosWatch() {
    machine_.set_vector(kDosVector, dos_);
    machine_.unregister_handler(hook_);
}

void DosWatch::call(pc::Regs& regs) {
    uint8_t function = regs.ah();
    uint16_t paragraphs = regs.bx;
    uint16_t resized = regs.es;
    ++calls_;
    machine_.call_far(dos_, regs);
    bool ok = !regs.carry();
    if (function == kAllocate && ok) blocks_.push_back({regs.ax, paragraphs});
    if (function == kResize && ok) blocks_.push_back({resized, paragraphs});
    if (function == kOpen && ok) ++opened_;
    if (function == kClose && ok) ++closed_;
    record_chain();
}

void DosWatch::record_chain() {
    auto chain = machine_.component<pc::dos::Dos>().arena().blocks();
    require(chain.has_value(), "the memory control block chain is whole after every DOS call");
    for (const pc::dos::ArenaBlock& block : *chain) control_blocks_.push_back(block.mcb);
    std::sort(control_blocks_.begin(), control_blocks_.end());
    control_blocks_.erase(std::unique(control_blocks_.begin(), control_blocks_.end()),
                          control_blocks_.end());
}

bool DosWatch::given(uint32_t linear) const {
    for (const Block& block : blocks_)
        if (block.holds(linear)) return true;
    uint16_t paragraph = uint16_t(linear / 16);
    return std::binary_search(control_blocks_.begin(), control_blocks_.end(), paragraph);
}

const Block* DosWatch::block_at(uint16_t segment) const {
    const Block* found = nullptr;
    for (const Block& block : blocks_)
        if (block.segment == segment) found = &block;  // the latest size counts
    return found;
}

// --- MemorySnapshot ---

MemorySnapshot::MemorySnapshot(pc::Machine& machine) : machine_(machine) {
    const uint8_t* ram = machine.memory().ram(0, pc::Memory::kWindowStart);
    bytes_.assign(ram, ram + pc::Memory::kWindowStart);
}

void MemorySnapshot::require_unchanged_except(const std::function<bool(uint32_t)>& may_change,
                                              const char* what) const {
    const uint8_t* ram = machine_.memory().ram(0, pc::Memory::kWindowStart);
    constexpr uint32_t kStride = 4096;
    for (uint32_t page = 0; page < pc::Memory::kWindowStart; page += kStride) {
        if (std::equal(ram + page, ram + page + kStride, bytes_.begin() + page)) continue;
        for (uint32_t at = page; at < page + kStride; ++at) {
            if (ram[at] == bytes_[at] || may_change(at)) continue;
            char where[64];
            std::snprintf(where, sizeof where, " (linear %05Xh: %02Xh became %02Xh)", at,
                          bytes_[at], ram[at]);
            fail(std::string(what) + where);
        }
    }
}

// --- helpers ---

std::vector<pc::dos::ArenaBlock> blocks_in_use(pc::Machine& machine) {
    std::optional<std::vector<pc::dos::ArenaBlock>> chain =
        machine.component<pc::dos::Dos>().arena().blocks();
    require(chain.has_value(), "the memory control block chain is whole");
    std::vector<pc::dos::ArenaBlock> used;
    for (const pc::dos::ArenaBlock& block : *chain)
        if (!block.is_free()) used.push_back(block);
    return used;
}

bool bios_time_of_day(uint32_t linear) {
    uint32_t first = pc::Memory::linear(pc::kBiosDataSegment, pc::kBdaTickCount);
    uint32_t last = pc::Memory::linear(pc::kBiosDataSegment, pc::kBdaMidnightFlag);
    return linear >= first && linear <= last;
}

void write_asciiz(pc::Machine& machine, pc::FarPtr where, const std::string& text) {
    for (size_t i = 0; i <= text.size(); ++i)
        machine.memory().write8(where.segment, uint16_t(where.offset + i),
                                i < text.size() ? uint8_t(text[i]) : 0);
}

}  // namespace fuzz
