#include "pc/kit/module_reader.h"

#include <algorithm>
#include <vector>

#include "pc/dos/dos_calls.h"
#include "pc/machine.h"

namespace pc::kit {

namespace {

namespace calls = pc::dos::calls;

// Reads are made in pieces of at most this many bytes, each at a fresh segment.
constexpr uint32_t kReadChunk = 0x8000;

uint16_t paragraphs_for(uint32_t bytes) {
    return uint16_t((bytes + 15) / 16);
}

class ModuleFile {
  public:
    ModuleFile(Machine& m, uint16_t handle) : m_(m), handle_(handle) {}
    ~ModuleFile() { calls::close_file(m_, handle_); }
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;

    void seek(uint32_t offset) { calls::seek_file(m_, handle_, 0, offset); }

    // Reads `count` bytes into memory from seg:0 on; what the file does not hold reads as
    // zero.
    void read_into(uint16_t segment, uint32_t count) {
        uint32_t done = 0;
        bool at_end = false;
        while (done < count) {
            uint32_t want = std::min(count - done, kReadChunk);
            uint16_t seg = uint16_t(segment + done / 16);
            uint32_t got = 0;
            if (!at_end) {
                calls::Reply reply = calls::read_file(m_, handle_, uint16_t(want), seg, 0);
                got = reply.ok() ? reply.regs.ax : 0;
                at_end = got < want;
            }
            if (uint8_t* rest = m_.memory().ram(Memory::linear(seg, uint16_t(got)), want - got))
                std::fill_n(rest, want - got, uint8_t(0));
            done += want;
        }
    }

  private:
    Machine& m_;
    uint16_t handle_;
};

// A block for reading the header into; the kit keeps its own copy of what it needs.
class ScratchBlock {
  public:
    ScratchBlock(Machine& m, uint32_t bytes) : m_(m) {
        calls::Reply reply = calls::allocate(m_, paragraphs_for(bytes));
        if (reply.ok()) segment_ = reply.regs.ax;
    }
    ~ScratchBlock() {
        if (segment_ != 0) calls::free_block(m_, segment_);
    }
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;
    uint16_t segment() const { return segment_; }

  private:
    Machine& m_;
    uint16_t segment_ = 0;
};

void parse_header(const uint8_t* header, LoadedModule& module) {
    const ModuleLayout& layout = *module.layout;
    for (int i = 0; i < layout.instruments; ++i)
        module.samples[size_t(i)] = decode_sample_header(header, i);
    const uint8_t* song = header + layout.song_length_offset;
    module.song_length = song[0];
    module.restart_position = song[1];
    std::copy_n(song + 2, kOrderEntries, module.order_table.begin());
    uint8_t highest = *std::max_element(module.order_table.begin(), module.order_table.end());
    module.pattern_count = uint16_t(highest + 1);
}

bool allocate_block(Machine& m, uint32_t bytes, uint16_t& segment) {
    calls::Reply reply = calls::allocate(m, paragraphs_for(bytes));
    if (!reply.ok()) return false;
    segment = reply.regs.ax;
    return true;
}

}  // namespace

ReadOutcome read_module(Machine& m, FarPtr path, LoadedModule& module) {
    module = LoadedModule{};
    calls::Reply opened = calls::open_file(m, path.segment, path.offset);
    if (!opened.ok()) return ReadOutcome{true, opened.regs.ax};
    ModuleFile file(m, opened.regs.ax);

    {
        ScratchBlock scratch(m, kLayout31.pattern_offset);
        if (scratch.segment() == 0)
            return ReadOutcome{true, uint16_t(dos::DosError::NotEnoughMemory)};
        const uint8_t* bytes =
            m.memory().ram(Memory::linear(scratch.segment(), 0), kLayout31.pattern_offset);
        file.seek(kSignatureOffset);
        file.read_into(scratch.segment(), 4);
        module.layout = &layout_for_signature({bytes[0], bytes[1], bytes[2], bytes[3]});
        file.seek(0);
        file.read_into(scratch.segment(), module.layout->pattern_offset);
        parse_header(bytes, module);
    }

    auto out_of_memory = [&] {
        release_module(m, module);
        return ReadOutcome{true, uint16_t(dos::DosError::NotEnoughMemory)};
    };
    if (!allocate_block(m, module.pattern_bytes(), module.pattern_segment)) return out_of_memory();
    file.read_into(module.pattern_segment, module.pattern_bytes());
    for (int i = 0; i < module.layout->instruments; ++i) {
        uint32_t bytes = module.samples[size_t(i)].length_bytes();
        if (bytes == 0) continue;
        if (!allocate_block(m, bytes, module.sample_segments[size_t(i)])) return out_of_memory();
        file.read_into(module.sample_segments[size_t(i)], bytes);
    }
    return ReadOutcome{};
}

void release_module(Machine& m, LoadedModule& module) {
    if (module.pattern_segment != 0) calls::free_block(m, module.pattern_segment);
    module.pattern_segment = 0;
    for (uint16_t& segment : module.sample_segments) {
        if (segment != 0) calls::free_block(m, segment);
        segment = 0;
    }
}

}  // namespace pc::kit
