// The command tail and HostParams as a launcher hands them to the music hosts: both hosts
// started through DOS EXEC with the tail, HostParams in the launcher's block at 2F00h:0010h.
// The drive is empty, so a host that takes its tail and paths ends at the module load; what
// matters here is that every tail gets its message, that a path is copied whole or refused,
// and that nothing is written outside the host's own buffers.
//
// Input: a length byte, that many characters of tail (at most 126), then HostParams.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "hosts/gus/gushost_main.h"
#include "hosts/mixhost.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"

namespace {

namespace calls = pc::dos::calls;

constexpr uint16_t kParamsSegment = 0x2F00;
constexpr uint16_t kParamsOffset = 0x0010;
constexpr uint16_t kParamsParagraphs = 0x20;
constexpr uint16_t kParamsBytes = kParamsParagraphs * 16 - kParamsOffset;

// The tail's checks as the launch protocol states them, in their order.
enum class Outcome : uint8_t {
    Accepted,
    OffsetCut,
    OffsetLetter,
    SegmentCut,
    SegmentLetter,
    Trailing,
    PathTooLong
};

struct HostCase {
    const char* dos_name;
    pc::dos::ProgramFactory make;
    uint16_t buffer_bytes;  // each of the two path buffers, which start the host's image
    // What the host prints when it refuses (index: Outcome - 1), and for a failed load.
    std::array<const char*, 6> refusals;
    const char* load_failed;
};

constexpr const char* kInternalError = "    Internal Error. Restart the computer and try again.";

const HostCase kHosts[] = {
    {hosts::MixHost::kDosName,
     hosts::make_mixhost,
     hosts::MixHost::kPathBufferBytes,
     {"B\r\n", "c\r\n", "d\r\n", "e\r\n", "A\r\n", "A\r\n"},
     "f\r\n"},
    {hosts::gus::GusHost::kDosName,
     hosts::gus::make_gushost,
     hosts::gus::kPathBufferBytes,
     {kInternalError, kInternalError, kInternalError, kInternalError, kInternalError,
      kInternalError},
     "    File or path not found!"},
};

Outcome judge_tail(const std::string& tail, pc::FarPtr& params) {
    std::string letters = tail.empty() ? "" : tail.substr(1);
    uint16_t groups[2] = {0, 0};
    for (size_t i = 0; i < 8; ++i) {
        bool first_group = i < 4;
        if (i >= letters.size()) return first_group ? Outcome::OffsetCut : Outcome::SegmentCut;
        char c = letters[i];
        if (c < 'A' || c > 'P') return first_group ? Outcome::OffsetLetter : Outcome::SegmentLetter;
        groups[i / 4] = uint16_t(groups[i / 4] | ((c - 'A') << (4 * (i % 4))));
    }
    if (letters.size() > 8) return Outcome::Trailing;
    params = {groups[1], groups[0]};
    return Outcome::Accepted;
}

// A zero-terminated string read as the host reads it, within the segment; nothing when it
// does not fit `capacity` bytes with its zero.
std::optional<std::string> path_at(const pc::Memory& memory, pc::FarPtr at, uint16_t capacity) {
    std::string text;
    for (uint16_t i = 0; i < capacity; ++i) {
        uint8_t c = memory.read8(at.segment, uint16_t(at.offset + i));
        if (c == 0) return text;
        text += char(c);
    }
    return std::nullopt;
}

// The host program, watched: where DOS put it, and its image as its load left it.
class ObservedHost : public pc::dos::Program {
  public:
    struct Seen {
        fuzz::Block host;  // as EXEC made it, before the host shrinks it
        fuzz::Block environment;
        std::vector<uint8_t> image_after_load;
    };
    ObservedHost(std::unique_ptr<pc::dos::Program> host, Seen& seen)
        : host_(std::move(host)), seen_(seen) {}

    uint16_t min_paragraphs() const override { return host_->min_paragraphs(); }
    uint16_t max_paragraphs() const override { return host_->max_paragraphs(); }
    void load(pc::Machine& m, uint16_t psp) override {
        host_->load(m, psp);
        seen_.host = block_of(m, psp);
        seen_.environment = block_of(m, m.memory().read16(psp, pc::dos::psp::kEnvironment));
        seen_.image_after_load.resize(size_t(host_->min_paragraphs() - 0x10) * 16);
        for (size_t i = 0; i < seen_.image_after_load.size(); ++i)
            seen_.image_after_load[i] = m.memory().read8(uint16_t(psp + 0x10), uint16_t(i));
    }
    void run(pc::Machine& m, uint16_t psp) override { host_->run(m, psp); }

  private:
    // The size word of the memory control block in front of the block.
    static fuzz::Block block_of(pc::Machine& m, uint16_t segment) {
        return {segment, m.memory().read16(uint16_t(segment - 1), 3)};
    }

    std::unique_ptr<pc::dos::Program> host_;
    Seen& seen_;
};

// The launcher's block, at the segment the seeds' tails name.
void place_host_params(pc::Machine& m, std::span<const uint8_t> params) {
    uint16_t first_free = calls::allocate(m, 1).regs.ax;
    calls::free_block(m, first_free);
    calls::allocate(m, uint16_t(kParamsSegment - first_free - 1));
    fuzz::require(calls::allocate(m, kParamsParagraphs).regs.ax == kParamsSegment,
                  "the launcher's block lies at 2F00h");
    for (size_t i = 0; i < std::min<size_t>(params.size(), kParamsBytes); ++i)
        m.memory().write8(kParamsSegment, uint16_t(kParamsOffset + i), params[i]);
}

void run_host(const HostCase& host, const std::string& tail, std::span<const uint8_t> params,
              const std::filesystem::path& drive) {
    pc::Machine m;
    pc::dos::Dos& dos = m.component<pc::dos::Dos>();
    dos.set_drive_root(drive);
    ObservedHost::Seen seen;
    dos.register_program(host.dos_name,
                         [&] { return std::make_unique<ObservedHost>(host.make(), seen); });
    std::string console;
    m.set_console_sink([&](const std::string& text) { console += text; });
    place_host_params(m, params);

    pc::FarPtr address;
    Outcome outcome = judge_tail(tail, address);
    std::optional<std::string> child, module;
    // Paths elsewhere may lie in memory that the run itself changes before the copy.
    bool params_in_block = address.segment == kParamsSegment &&
                           address.offset + 2u + 2u * host.buffer_bytes <= kParamsParagraphs * 16u;
    if (outcome == Outcome::Accepted) {
        pc::FarPtr paths{address.segment, uint16_t(address.offset + 2)};
        child = path_at(m.memory(), paths, host.buffer_bytes);
        if (child) {
            pc::FarPtr next{paths.segment, uint16_t(paths.offset + child->size() + 1)};
            module = path_at(m.memory(), next, host.buffer_bytes);
        }
        if (!child || !module) outcome = Outcome::PathTooLong;
    }

    std::vector<pc::dos::ArenaBlock> blocks_before = fuzz::blocks_in_use(m);
    pc::FarPtr timer = m.vector(8), clock = m.vector(0x60);
    fuzz::DosWatch watch(m);
    fuzz::MemorySnapshot memory(m);
    uint8_t code = dos.run_program(host.dos_name, tail);

    fuzz::require(code == 0, "a host exits with 0 on every path");
    const char* expected =
        outcome == Outcome::Accepted ? host.load_failed : host.refusals[size_t(outcome) - 1];
    if (outcome != Outcome::Accepted && outcome != Outcome::PathTooLong)
        fuzz::require(console == expected, "each bad tail gets its own message");
    else if (params_in_block)
        fuzz::require(console == expected, "a path too long is refused, others go to the load");
    else
        fuzz::require(console == host.load_failed || console == host.refusals.back(),
                      "a host that takes its tail refuses its paths or fails the load");
    fuzz::require(fuzz::blocks_in_use(m) == blocks_before, "the host gives back all its memory");
    fuzz::require(m.vector(8) == timer && m.vector(0x60) == clock, "the vectors are as found");

    memory.require_unchanged_except(
        [&](uint32_t at) {
            return watch.given(at) || seen.host.holds(at) || seen.environment.holds(at);
        },
        "a host writes only its own memory");

    // Within its image, only the two path buffers change while the host runs.
    uint32_t buffers_end = 2u * host.buffer_bytes;
    for (uint32_t i = buffers_end; i < seen.image_after_load.size(); ++i)
        if (m.memory().read8(uint16_t(seen.host.segment + 0x10), uint16_t(i)) !=
            seen.image_after_load[i])
            fuzz::fail("the path copy stays inside its buffers");
    if (outcome == Outcome::Accepted && params_in_block) {
        pc::FarPtr image{uint16_t(seen.host.segment + 0x10), 0};
        fuzz::require(path_at(m.memory(), image, host.buffer_bytes) == child &&
                          path_at(m.memory(), {image.segment, host.buffer_bytes},
                                  host.buffer_bytes) == module,
                      "the host holds both paths whole");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchDrive drive("host-tail");
    fuzz::InputReader input({data, size});
    size_t tail_length = input.byte() % (pc::dos::psp::kMaxTailLength + 1);
    std::span<const uint8_t> tail_bytes = input.take(tail_length);
    std::string tail(tail_bytes.begin(), tail_bytes.end());
    std::span<const uint8_t> params = input.rest();
    for (const HostCase& host : kHosts) run_host(host, tail, params, drive.root());
    return 0;
}
