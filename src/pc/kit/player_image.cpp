#include "pc/kit/player_image.h"

#include <algorithm>

#include "pc/memory.h"

namespace pc::kit {

namespace {

constexpr uint8_t kVibratoWaveform = 0x4;
constexpr uint8_t kTremoloWaveform = 0x7;
constexpr uint8_t kRandomWave = 0x3;
constexpr uint8_t kSquareWave = 0x2;

void put_big_endian16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void write_header(const LoadedModule& module, uint8_t* header) {
    for (int i = 0; i < kMaxInstruments; ++i) {
        const SampleHeader& s = module.samples[size_t(i)];
        uint8_t* h = header + kSampleHeaderOffset + kSampleHeaderBytes * uint32_t(i) + 22;
        uint16_t loop_start_words =
            module.thirty_one_instruments() ? s.loop_start : uint16_t(s.loop_start / 2);
        put_big_endian16(h, s.length_words);
        h[2] = s.finetune;
        h[3] = s.volume;
        put_big_endian16(h + 4, loop_start_words);
        put_big_endian16(h + 6, s.loop_length_words);
    }
    uint8_t* song = header + kLayout31.song_length_offset;
    song[0] = module.song_length;
    song[1] = module.restart_position;
    std::copy(module.order_table.begin(), module.order_table.end(), song + 2);
    std::copy_n("M.K.", 4, header + kSignatureOffset);
}

void adapt_cell(uint8_t* cell) {
    Cell c = decode_cell(cell);
    bool tempo_command = c.effect == effect::kSpeedTempo && (c.param == 0 || c.param >= 0x20);
    if (tempo_command) {
        cell[2] &= 0xF0;
        cell[3] = 0;
        return;
    }
    uint8_t sub = c.param >> 4;
    bool waveform =
        c.effect == effect::kExtended && (sub == kVibratoWaveform || sub == kTremoloWaveform);
    if (waveform && (c.param & 0x3) == kRandomWave)
        cell[3] = uint8_t((c.param & ~0x3) | kSquareWave);
}

void append_block(const Memory& memory, uint16_t segment, uint32_t bytes,
                  std::vector<uint8_t>& out) {
    const uint8_t* data = segment == 0 ? nullptr : memory.ram(Memory::linear(segment, 0), bytes);
    if (data)
        out.insert(out.end(), data, data + bytes);
    else
        out.insert(out.end(), bytes, uint8_t(0));
}

}  // namespace

std::vector<uint8_t> build_player_image(const LoadedModule& module, const Memory& memory) {
    std::vector<uint8_t> image(kLayout31.pattern_offset, 0);
    write_header(module, image.data());

    append_block(memory, module.pattern_segment, module.pattern_bytes(), image);
    for (size_t at = kLayout31.pattern_offset; at + kCellBytes <= image.size(); at += kCellBytes)
        adapt_cell(&image[at]);

    for (int i = 0; i < module.layout->instruments; ++i)
        append_block(memory, module.sample_segments[size_t(i)],
                     module.samples[size_t(i)].length_bytes(), image);
    return image;
}

}  // namespace pc::kit
