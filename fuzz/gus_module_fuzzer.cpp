// A module file as GUSHOST.EXE reads it: the file on the drive, the loader through DOS into
// memory and the card's DRAM, then a short stretch of the player over what the loader left.
#include <algorithm>
#include <array>
#include <cstring>

#include "fuzz_support.h"
#include "hosts/gus/gf1_reset.h"
#include "hosts/gus/module_loader.h"
#include "hosts/gus/player.h"
#include "hosts/gus/song_position.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/gf1/gf1.h"

namespace {

using namespace hosts::gus;
namespace calls = pc::dos::calls;

constexpr uint16_t kCardPort = pc::gf1::Gf1::kDefaultBasePort;
constexpr uint8_t kDramAddressLow = 0x43;
constexpr uint8_t kDramAddressHigh = 0x44;
// The host's own memory, as gushost keeps it: the module path, then the header buffer.
constexpr uint16_t kHeaderOffset = 0x0100;
constexpr uint16_t kImageParagraphs = (kHeaderOffset + kHeaderBufferBytes + 15) / 16;
constexpr uint16_t kSignatureOffset = 1080;
constexpr uint32_t kLongestSample = 65534;
// Half a pattern at the start speed, and whole songs at the fastest.
constexpr pc::Ticks kPlayTime = 4 * pc::kTicksPerSecond;

// What the file says, read straight from its bytes; what a short file lacks reads as zero,
// as the host's zeroed header buffer and fresh DOS memory do.
struct ModuleFile {
    std::span<const uint8_t> bytes;

    uint8_t at(size_t offset) const { return offset < bytes.size() ? bytes[offset] : 0; }
    uint16_t word_at(size_t offset) const { return uint16_t((at(offset) << 8) | at(offset + 1)); }
    // No signature has a zero byte, so a file too short to hold one has none.
    const Signature* signature() const {
        if (bytes.size() < kSignatureOffset + 4) return nullptr;
        for (const Signature& s : signature_table)
            if (std::memcmp(s.text.data(), &bytes[kSignatureOffset], 4) == 0) return &s;
        return nullptr;
    }
    size_t header_bytes() const { return signature() ? 1084 : 600; }
};

// Reads a DRAM byte back through the card's ports.
uint8_t peek_dram(pc::Machine& m, uint32_t address) {
    m.out8(kCardPort + pc::gf1::Gf1::kRegisterSelectPort, kDramAddressLow);
    m.out16(kCardPort + pc::gf1::Gf1::kDataLowPort, uint16_t(address));
    m.out8(kCardPort + pc::gf1::Gf1::kRegisterSelectPort, kDramAddressHigh);
    m.out8(kCardPort + pc::gf1::Gf1::kDataHighPort, uint8_t(address >> 16));
    return m.in8(kCardPort + pc::gf1::Gf1::kDramDataPort);
}

void require_module_as_in_file(const Module& module, const ModuleFile& file) {
    const Signature* signature = file.signature();
    fuzz::require(module.channel_count == (signature ? signature->channel_count : 4),
                  "the channel count follows the signature");
    fuzz::require(module.master_volume == (signature ? signature->master_volume : 64),
                  "the master volume follows the signature");
    size_t song = signature ? 950 : 470;
    fuzz::require(module.song_length == file.at(song), "song length as in the file");
    uint8_t largest = 0;
    for (int i = 0; i < kOrderEntries; ++i) {
        fuzz::require(module.order_table[size_t(i)] == file.at(song + 2 + size_t(i)),
                      "order table as in the file");
        largest = std::max(largest, file.at(song + 2 + size_t(i)));
    }
    fuzz::require(module.pattern_count == largest + 1, "one pattern per number the orders use");
}

void require_patterns_as_in_file(pc::Machine& m, const Module& module, const ModuleFile& file,
                                 const fuzz::DosWatch& dos) {
    uint32_t bytes = uint32_t(module.pattern_count) * module.pattern_bytes();
    const fuzz::Block* block = dos.block_at(module.pattern_segment);
    fuzz::require(block && block->end() - block->begin() >= bytes,
                  "the pattern block is a DOS block that holds every pattern");
    size_t first = file.header_bytes();
    const uint8_t* patterns = m.memory().ram(block->begin(), bytes);
    fuzz::require(patterns != nullptr, "the pattern block lies in conventional memory");
    for (uint32_t i = 0; i < bytes; ++i)
        if (patterns[i] != file.at(first + i)) fuzz::fail("the patterns are the file's bytes");
}

// Lengths and places of the samples, walking the file as the format lays it out; the first,
// the last and the repeated last byte of each sample the file holds whole are read back.
void require_samples_as_in_file(pc::Machine& m, const Module& module, const ModuleFile& file) {
    bool has_31 = file.signature() != nullptr;
    size_t position = file.header_bytes() + size_t(module.pattern_count) * module.pattern_bytes();
    uint32_t dram_next = 0;
    const SampleInfo& samples = module.samples;
    for (int i = 0; i < kMaxSamples; ++i) {
        if (i >= (has_31 ? 31 : 15)) {
            fuzz::require(samples.length[size_t(i)] == 0 && samples.dram_start[size_t(i)] == 0,
                          "a 15-instrument module leaves the other entries alone");
            continue;
        }
        uint32_t length_words = file.word_at(42 + 30 * size_t(i));
        if (length_words <= 2) {
            fuzz::require(samples.length[size_t(i)] == 0, "a sample of 2 words or less is empty");
            continue;
        }
        uint32_t bytes = std::min(length_words * 2, kLongestSample);
        bool fits = dram_next + bytes + 1 <= kDramAddressSpace;
        fuzz::require(samples.length[size_t(i)] == (fits ? bytes : 0),
                      "a sample keeps at most 65534 bytes, and none past the card's DRAM");
        if (fits) {
            uint32_t start = samples.dram_start[size_t(i)];
            fuzz::require(start == dram_next, "samples follow each other in DRAM");
            if (position + bytes <= file.bytes.size()) {
                uint8_t last = file.bytes[position + bytes - 1];
                fuzz::require(peek_dram(m, start) == file.bytes[position] &&
                                  peek_dram(m, start + bytes - 1) == last &&
                                  peek_dram(m, start + bytes) == last,
                              "a sample's bytes and the copy of its last byte are in DRAM");
            }
            dram_next += bytes + 1;
        }
        position += length_words * 2;
    }
}

void play_a_while(pc::Machine& m, PlayerState& state) {
    pc::FarPtr bios_timer = m.vector(8);
    {
        Player player(m, state);
        player.player_start();
        m.idle_until(m.now() + kPlayTime);
        player.player_stop();
    }
    fuzz::require(state.ms_counter >= kPlayTime * 1000 / pc::kTicksPerSecond - 1,
                  "the player's interrupt ran all the while");
    fuzz::require(m.vector(8) == bios_timer, "the player puts the timer vector back");
    fuzz::require(m.pit().divisor() == 0x10000, "the player puts the timer rate back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchDrive drive("gus-module");
    ModuleFile file{{data, size}};
    drive.write("MUSIC.MOD", file.bytes);

    pc::Machine m;
    m.component<pc::dos::Dos>().set_drive_root(drive.root());
    m.component<pc::gf1::Gf1>();
    std::vector<pc::dos::ArenaBlock> blocks_before = fuzz::blocks_in_use(m);
    fuzz::DosWatch dos(m);
    pc::FarPtr path{calls::allocate(m, kImageParagraphs).regs.ax, 0};
    std::vector<pc::dos::ArenaBlock> blocks_with_image = fuzz::blocks_in_use(m);
    fuzz::write_asciiz(m, path, "MUSIC.MOD");
    fuzz::MemorySnapshot memory(m);

    PlayerState state;
    state.gus_base_port = kCardPort;
    Gf1Io gf1(m, kCardPort);
    gf1_reset(gf1);
    song_reset(state.position);
    uint16_t load_error = load_module(m, state, path, {path.segment, kHeaderOffset});

    memory.require_unchanged_except(
        [&](uint32_t at) { return dos.given(at) || fuzz::bios_time_of_day(at); },
        "the loader writes only memory DOS gave it");
    fuzz::require(load_error == kLoaded || load_error == kNotEnoughMemory,
                  "a file that opens loads or runs out of memory");
    if (load_error == kNotEnoughMemory) {
        fuzz::require(fuzz::blocks_in_use(m) == blocks_with_image,
                      "a failed load gives back what it allocated");
        return 0;
    }
    fuzz::require(dos.open_handles() == 0, "the loader closes the module file");
    require_module_as_in_file(state.module, file);
    require_patterns_as_in_file(m, state.module, file, dos);
    require_samples_as_in_file(m, state.module, file);

    play_a_while(m, state);
    free_patterns(m, state);
    fuzz::require(fuzz::blocks_in_use(m) == blocks_with_image,
                  "after free_patterns the loader holds no memory");
    calls::free_block(m, path.segment);
    fuzz::require(fuzz::blocks_in_use(m) == blocks_before, "everything is given back");
    return 0;
}
