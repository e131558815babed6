#include "hosts/gus/module_loader.h"

#include <algorithm>
#include <cstring>

#include "hosts/gus/gf1_io.h"
#include "hosts/gus/loader_dos.h"
#include "pc/machine.h"

namespace hosts::gus {

namespace {

constexpr uint16_t kSignatureOffset = 1080;
constexpr uint16_t kShortHeaderBytes = 600;  // 15 instruments, no signature
constexpr uint16_t kSongData31 = 950;
constexpr uint16_t kSongData15 = 470;
constexpr int kSamples15 = 15;
constexpr uint16_t kFirstSampleHeader = 20;
constexpr uint16_t kSampleHeaderBytes = 30;
constexpr uint16_t kStagingParagraphs = 0x1000;  // 64 KB
constexpr uint16_t kLongestSample = 65534;       // bytes a 16-bit length can carry with its copy
constexpr uint32_t kSegmentBytes = 0x10000;

using Header = std::array<uint8_t, kHeaderBufferBytes>;

uint16_t big_endian16(const Header& header, size_t at) {
    return uint16_t((header[at] << 8) | header[at + 1]);
}

class ModuleReader {
  public:
    ModuleReader(pc::Machine& machine, PlayerState& state, pc::FarPtr header_buffer)
        : machine_(machine),
          module_(state.module),
          dos_(machine),
          gf1_(machine, state.gus_base_port),
          header_buffer_(header_buffer) {}

    LoaderDos& dos() { return dos_; }
    uint16_t read_module();

  private:
    void read_header(uint16_t bytes);
    bool detect_signature();
    void read_song(uint16_t song_data);
    void read_patterns();
    void read_samples(uint16_t staging_segment, int count);
    void read_sample(int i, uint16_t staging_segment);
    void set_loop(int i, uint32_t loop_start, uint32_t loop_length);
    uint16_t upload_sample(uint32_t bytes_in_file, uint16_t staging_segment);
    void skip_file_bytes(uint32_t count, uint16_t staging_segment);
    void set_pans();

    pc::Machine& machine_;
    Module& module_;
    LoaderDos dos_;
    Gf1Io gf1_;
    pc::FarPtr header_buffer_;
    Header header_{};
    bool has_31_samples_ = false;
    uint32_t dram_next_ = 0;
};

// The header is read through DOS into the host's buffer; a short file leaves the rest of the
// buffer as it was.
void ModuleReader::read_header(uint16_t bytes) {
    dos_.file_read(header_buffer_, bytes);
    pc::Memory& memory = machine_.memory();
    for (uint16_t i = 0; i < kHeaderBufferBytes; ++i)
        header_[i] = memory.read8(header_buffer_.segment, uint16_t(header_buffer_.offset + i));
}

bool ModuleReader::detect_signature() {
    for (const Signature& signature : signature_table) {
        if (std::memcmp(&header_[kSignatureOffset], signature.text.data(), 4) != 0) continue;
        module_.channel_count = signature.channel_count;
        module_.master_volume = signature.master_volume;
        return true;
    }
    return false;
}

void ModuleReader::read_song(uint16_t song_data) {
    module_.song_length = header_[song_data];
    module_.restart_position = header_[song_data + 1];
    std::copy_n(&header_[song_data + 2], kOrderEntries, module_.order_table.begin());
    // All 128 entries count, not only the song's. On 16 bits, so an entry of 255 loads 256
    // patterns rather than none.
    uint8_t largest = *std::max_element(module_.order_table.begin(), module_.order_table.end());
    module_.pattern_count = uint16_t(largest + 1);
}

// Whole 64 KB steps as 65535 bytes and then 1, then the rest.
void ModuleReader::read_patterns() {
    uint32_t remaining = uint32_t(module_.pattern_count) * module_.pattern_bytes();
    uint16_t segment = module_.pattern_segment;
    while (remaining >= kSegmentBytes) {
        dos_.file_read({segment, 0}, 0xFFFF);
        dos_.file_read({segment, 0xFFFF}, 1);
        segment = uint16_t(segment + kSegmentBytes / 16);
        remaining -= kSegmentBytes;
    }
    if (remaining) dos_.file_read({segment, 0}, uint16_t(remaining));
}

void ModuleReader::read_samples(uint16_t staging_segment, int count) {
    dram_next_ = 0;
    for (int i = 0; i < count; ++i) read_sample(i, staging_segment);
}

void ModuleReader::read_sample(int i, uint16_t staging_segment) {
    SampleInfo& samples = module_.samples;
    size_t at = kFirstSampleHeader + kSampleHeaderBytes * size_t(i);
    uint16_t length_words = big_endian16(header_, at + 22);
    samples.length[i] = 0;
    if (length_words > 2) {
        uint32_t start = dram_next_;
        samples.length[i] = upload_sample(uint32_t(length_words) * 2, staging_segment);
        if (samples.length[i] != 0) samples.dram_start[i] = start;
    }
    samples.finetune[i] = header_[at + 24];
    samples.volume[i] = header_[at + 25];
    uint32_t loop_start = big_endian16(header_, at + 26);
    uint32_t loop_length = big_endian16(header_, at + 28);
    if (has_31_samples_) {
        loop_start *= 2;
        loop_length *= 2;
    }
    set_loop(i, loop_start, loop_length);
}

// The loop is kept inside the sample's own bytes, so that no voice ever plays another
// sample's or the card's empty memory: a loop that starts at or past the end (a sample left
// out of the card included) plays as no loop, and one that runs past the end is cut there.
void ModuleReader::set_loop(int i, uint32_t loop_start, uint32_t loop_length) {
    SampleInfo& samples = module_.samples;
    uint32_t length = samples.length[i];
    if (loop_start >= length) loop_start = loop_length = 0;
    if (loop_start + loop_length > length) loop_length = length - loop_start;
    samples.loop_start[i] = uint16_t(loop_start);
    samples.loop_length[i] = uint16_t(loop_length);
}

// Reads one sample's bytes and uploads them, byte by byte with the full address, followed by
// one copy of the last byte. A sample longer than 65534 bytes keeps its first 65534; one that
// would run past the card's address space is read past and not uploaded. Returns the bytes
// uploaded.
uint16_t ModuleReader::upload_sample(uint32_t bytes_in_file, uint16_t staging_segment) {
    uint16_t bytes = uint16_t(std::min<uint32_t>(bytes_in_file, kLongestSample));
    dos_.file_read({staging_segment, 0}, bytes);
    skip_file_bytes(bytes_in_file - bytes, staging_segment);
    if (dram_next_ + bytes + 1 > kDramAddressSpace) return 0;
    pc::Memory& memory = machine_.memory();
    uint32_t staging = pc::Memory::linear(staging_segment, 0);
    for (uint32_t k = 0; k < bytes; ++k) gf1_.poke_dram(dram_next_ + k, memory.read8(staging + k));
    gf1_.poke_dram(dram_next_ + bytes, memory.read8(staging + bytes - 1));
    dram_next_ += uint32_t(bytes) + 1;
    return bytes;
}

// Keeps the file position on the next sample's data.
void ModuleReader::skip_file_bytes(uint32_t count, uint16_t staging_segment) {
    while (count > 0) {
        uint16_t chunk = uint16_t(std::min<uint32_t>(count, 0x8000));
        dos_.file_read({staging_segment, 0}, chunk);
        count -= chunk;
    }
}

void ModuleReader::set_pans() {
    for (int voice = 0; voice < module_.channel_count; ++voice) {
        gf1_.select_voice(uint8_t(voice));
        gf1_.write8(kPanPosition, pan_position(module_.channel_count, voice));
    }
}

uint16_t ModuleReader::read_module() {
    module_.master_volume = 64;
    read_header(kHeaderBufferBytes);
    module_.channel_count = 4;
    has_31_samples_ = detect_signature();
    uint16_t song_data = kSongData31;
    if (!has_31_samples_) {
        dos_.file_rewind();
        read_header(kShortHeaderBytes);
        song_data = kSongData15;
    }
    read_song(song_data);

    uint16_t load_error = kNotEnoughMemory;
    uint32_t pattern_bytes = uint32_t(module_.pattern_count) * module_.pattern_bytes();
    if (auto patterns = dos_.alloc_block(uint16_t(pattern_bytes / 16))) {
        module_.pattern_segment = *patterns;
        read_patterns();
        if (auto staging = dos_.alloc_block(kStagingParagraphs)) {
            read_samples(*staging, has_31_samples_ ? kMaxSamples : kSamples15);
            dos_.free_block(*staging);
            load_error = kLoaded;
        } else {
            // The front exits at once on a failed load and frees nothing itself.
            dos_.free_block(module_.pattern_segment);
            module_.pattern_segment = 0;
        }
    }
    set_pans();
    return load_error;
}

}  // namespace

uint8_t pan_position(uint16_t channel_count, int voice) {
    size_t row = channel_count <= 4 ? 0 : channel_count <= 6 ? 1 : 2;
    return pan_table[row][voice];
}

uint16_t load_module(pc::Machine& machine, PlayerState& state, pc::FarPtr module_path,
                     pc::FarPtr header_buffer) {
    ModuleReader reader(machine, state, header_buffer);
    if (!reader.dos().file_open(module_path)) return kFileNotFound;
    uint16_t load_error = reader.read_module();
    reader.dos().file_close();
    return load_error;
}

void free_patterns(pc::Machine& machine, PlayerState& state) {
    if (state.module.pattern_segment == 0) return;
    LoaderDos(machine).free_block(state.module.pattern_segment);
    state.module.pattern_segment = 0;
}

}  // namespace hosts::gus
