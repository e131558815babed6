// A module file as MIXHOST.EXE hands it to the mixing kit: the file on the drive, the kit's
// reader through DOS into blocks of its own, the image it builds for the player library, and
// a short stretch of playback through the library to the printer-port DAC.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/kit/kit.h"
#include "pc/kit/module_layout.h"

namespace {

namespace calls = pc::dos::calls;
using namespace pc::kit;

constexpr uint16_t kTimerDivisor = 154;
constexpr uint8_t kTimerVector = 8;
// Some 8 rows at the start speed.
constexpr pc::Ticks kPlayTime = pc::kTicksPerSecond;

// The file as the kit reads it: what lies past its end reads as zero.
struct ModuleFile {
    std::span<const uint8_t> bytes;

    uint8_t at(size_t offset) const { return offset < bytes.size() ? bytes[offset] : 0; }
    bool has_31_instruments() const {
        std::array<uint8_t, 4> signature{};
        for (size_t i = 0; i < 4; ++i) signature[i] = at(kSignatureOffset + i);
        auto is = [&](const char* text) { return std::memcmp(signature.data(), text, 4) == 0; };
        return is("M.K.") || is("FLT4");
    }
};

void require_block_holds_file(pc::Machine& m, const fuzz::DosWatch& dos, uint16_t segment,
                              uint32_t bytes, const ModuleFile& file, size_t from,
                              const char* what) {
    const fuzz::Block* block = dos.block_at(segment);
    fuzz::require(block && block->end() - block->begin() >= bytes, what);
    const uint8_t* data = m.memory().ram(block->begin(), bytes);
    fuzz::require(data != nullptr, what);
    for (uint32_t i = 0; i < bytes; ++i)
        if (data[i] != file.at(from + i)) fuzz::fail(what);
}

void require_module_as_in_file(pc::Machine& m, const LoadedModule& module, const ModuleFile& file,
                               const fuzz::DosWatch& dos) {
    const ModuleLayout& layout = file.has_31_instruments() ? kLayout31 : kLayout15;
    fuzz::require(module.layout == &layout, "the signature picks the layout");
    uint8_t largest = 0;
    for (size_t i = 0; i < kOrderEntries; ++i)
        largest = std::max(largest, file.at(layout.song_length_offset + 2 + i));
    fuzz::require(module.pattern_count == largest + 1, "one pattern per number the orders use");
    require_block_holds_file(m, dos, module.pattern_segment, module.pattern_bytes(), file,
                             layout.pattern_offset, "the pattern block holds the file's patterns");
    size_t position = layout.pattern_offset + module.pattern_bytes();
    for (int i = 0; i < kMaxInstruments; ++i) {
        uint32_t bytes = module.samples[size_t(i)].length_bytes();
        size_t header = kSampleHeaderOffset + kSampleHeaderBytes * size_t(i) + 22;
        uint32_t stated =
            i < layout.instruments ? uint32_t((file.at(header) << 8) | file.at(header + 1)) * 2 : 0;
        fuzz::require(bytes == stated, "each sample as long as its header says");
        if (bytes == 0) {
            fuzz::require(module.sample_segments[size_t(i)] == 0, "an empty sample has no block");
            continue;
        }
        require_block_holds_file(m, dos, module.sample_segments[size_t(i)], bytes, file, position,
                                 "each sample's block holds the file's bytes");
        position += bytes;
    }
}

void play_a_while(pc::Machine& m, Kit& kit) {
    pc::FarPtr bios_timer = m.vector(kTimerVector);
    kit.words().kit_output_device = kDeviceParallelDac;
    kit.words().kit_timer_divisor = kTimerDivisor;
    kit.select_output();
    kit.start_playback();
    fuzz::require(m.vector(kTimerVector) == kit.mixer_address(), "the kit mixes on the timer");
    m.idle_until(m.now() + kPlayTime);
    fuzz::require(kit.player_ticks() > 0, "the kit's player ticks");
    for (uint16_t level : kit.words().channel_level)
        fuzz::require(level <= 0xFF, "a channel level fits the music clock's byte");
    kit.stop_playback();
    fuzz::require(m.vector(kTimerVector) == bios_timer, "the kit puts the timer vector back");
    fuzz::require(m.pit().divisor() == 0x10000, "the kit puts the timer rate back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ScratchDrive drive("kit-module");
    ModuleFile file{{data, size}};
    drive.write("SONG.MOD", file.bytes);

    pc::Machine m;
    m.component<pc::dos::Dos>().set_drive_root(drive.root());
    Kit& kit = m.component<Kit>();
    std::vector<pc::dos::ArenaBlock> blocks_before = fuzz::blocks_in_use(m);
    fuzz::DosWatch dos(m);
    pc::FarPtr path{calls::allocate(m, 1).regs.ax, 0};
    fuzz::write_asciiz(m, path, "SONG.MOD");
    std::vector<pc::dos::ArenaBlock> blocks_with_path = fuzz::blocks_in_use(m);
    fuzz::MemorySnapshot memory(m);

    LoadResult loaded = kit.load_module(path);
    memory.require_unchanged_except(
        [&](uint32_t at) { return dos.given(at) || fuzz::bios_time_of_day(at); },
        "the kit writes only memory DOS gave it");
    fuzz::require(dos.open_handles() == 0, "the kit closes the module file");
    if (loaded.carry) {
        fuzz::require(loaded.ax == uint16_t(pc::dos::DosError::NotEnoughMemory),
                      "a file that opens loads or runs out of memory");
        fuzz::require(fuzz::blocks_in_use(m) == blocks_with_path,
                      "a failed load keeps nothing allocated");
        return 0;
    }
    require_module_as_in_file(m, kit.module(), file, dos);

    play_a_while(m, kit);
    kit.free_module();
    fuzz::require(fuzz::blocks_in_use(m) == blocks_with_path, "the kit frees every block");
    calls::free_block(m, path.segment);
    fuzz::require(fuzz::blocks_in_use(m) == blocks_before, "everything is given back");
    return 0;
}
