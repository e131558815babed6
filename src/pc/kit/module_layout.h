#pragma once
#include <array>
#include <cstdint>

namespace pc::kit {

// Where the parts of a tracker module lie in its file. A module with "M.K." or "FLT4" at
// offset 1080 has 31 instruments; the kit takes every other file as the older form with 15
// instruments and no signature.
inline constexpr uint32_t kSignatureOffset = 1080;
inline constexpr int kMaxInstruments = 31;
inline constexpr int kOrderEntries = 128;
inline constexpr int kRowsPerPattern = 64;
inline constexpr int kCellBytes = 4;
inline constexpr uint32_t kRowBytes = 4 * kCellBytes;  // four channels
inline constexpr uint32_t kPatternBytes = kRowsPerPattern * kRowBytes;

struct ModuleLayout {
    int instruments;
    uint32_t song_length_offset;  // then the restart byte, then the order table
    uint32_t pattern_offset;      // the end of the header
};

inline constexpr ModuleLayout kLayout31{31, 950, 1084};
inline constexpr ModuleLayout kLayout15{15, 470, 600};

inline constexpr uint32_t kSampleHeaderOffset = 20;
inline constexpr uint32_t kSampleHeaderBytes = 30;

// The furthest into a file the kit ever reads: the longer header, 256 patterns and 31 samples
// of the longest length a sample header can give.
inline constexpr uint32_t kLongestModuleFile =
    kLayout31.pattern_offset + 256 * kPatternBytes + kMaxInstruments * 2u * 0xFFFF;

inline const ModuleLayout& layout_for_signature(const std::array<uint8_t, 4>& signature) {
    auto is = [&](const char* text) {
        for (int i = 0; i < 4; ++i)
            if (signature[i] != uint8_t(text[i])) return false;
        return true;
    };
    return is("M.K.") || is("FLT4") ? kLayout31 : kLayout15;
}

// One instrument's header as stored (numbers big-endian in the file).
struct SampleHeader {
    uint16_t length_words = 0;
    uint8_t finetune = 0;
    uint8_t volume = 0;
    uint16_t loop_start = 0;  // words in the 31-instrument form, bytes in the older one
    uint16_t loop_length_words = 0;

    uint32_t length_bytes() const { return uint32_t(length_words) * 2; }
};

// Instrument `instrument`'s header from the module's header bytes, which must hold it.
inline SampleHeader decode_sample_header(const uint8_t* header, int instrument) {
    const uint8_t* h =
        header + kSampleHeaderOffset + kSampleHeaderBytes * uint32_t(instrument) + 22;
    auto big_endian16 = [](const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); };
    SampleHeader s;
    s.length_words = big_endian16(h);
    s.finetune = h[2];
    s.volume = h[3];
    s.loop_start = big_endian16(h + 4);
    s.loop_length_words = big_endian16(h + 6);
    return s;
}

// One pattern cell: instrument in the high nibbles of bytes 0 and 2, period in the low 12
// bits of bytes 0 and 1, effect and parameter in byte 2's low nibble and byte 3.
struct Cell {
    uint8_t instrument;
    uint16_t period;
    uint8_t effect;
    uint8_t param;
};

inline Cell decode_cell(const uint8_t* bytes) {
    return Cell{uint8_t((bytes[0] & 0xF0) | (bytes[2] >> 4)),
                uint16_t(((bytes[0] & 0x0F) << 8) | bytes[1]), uint8_t(bytes[2] & 0x0F), bytes[3]};
}

namespace effect {
inline constexpr uint8_t kTonePortaVolumeSlide = 0x5;
inline constexpr uint8_t kVibratoVolumeSlide = 0x6;
inline constexpr uint8_t kVolumeSlide = 0xA;
inline constexpr uint8_t kSetVolume = 0xC;
inline constexpr uint8_t kExtended = 0xE;
inline constexpr uint8_t kSpeedTempo = 0xF;
}  // namespace effect

}  // namespace pc::kit
