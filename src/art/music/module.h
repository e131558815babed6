#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace art::music {

constexpr int kChannels = 4;
constexpr int kRowsPerPattern = 64;
constexpr int kMaxSamples = 31;
constexpr int kMaxPatterns = 64;  // pattern numbers a "M.K." module may use
constexpr int kMaxOrders = 128;

// One pattern cell as the file stores it: instrument 0 = none, period 0 = no note.
struct Cell {
    uint8_t instrument = 0;
    uint16_t period = 0;
    uint8_t effect = 0;
    uint8_t param = 0;

    bool has_effect() const { return effect != 0 || param != 0; }
    bool operator==(const Cell&) const = default;
};

using PatternRow = std::array<Cell, kChannels>;

struct Pattern {
    std::array<PatternRow, kRowsPerPattern> rows{};
    bool operator==(const Pattern&) const = default;
};

// 8-bit signed PCM; loop_length 0 means a one-shot sample. Lengths and loop points in bytes,
// all even because the file counts them in words.
struct Sample {
    std::string name;
    std::vector<int8_t> data;
    uint8_t volume = 64;
    uint32_t loop_start = 0;
    uint32_t loop_length = 0;
};

// The restart byte ProTracker writes: no restart position, the song loops by itself.
constexpr uint8_t kNoRestart = 0x7F;

struct Module {
    std::string title;
    std::vector<Sample> samples;  // instrument n is samples[n - 1]
    std::vector<Pattern> patterns;
    std::vector<uint8_t> orders;
    uint8_t restart = kNoRestart;
};

}  // namespace art::music
