#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A reader of the module bytes of its own, so the checks do not trust the writer's structures.
namespace art::music::tests {

struct SampleHeader {
    std::string name;
    uint32_t length = 0;  // bytes
    uint8_t finetune = 0;
    uint8_t volume = 0;
    uint32_t loop_start = 0;   // bytes
    uint32_t loop_length = 0;  // bytes; 2 means no loop
    size_t data_offset = 0;
};

struct CellView {
    uint8_t instrument = 0;
    uint16_t period = 0;
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct ModFile {
    std::string title;
    std::array<SampleHeader, 31> samples{};
    uint8_t song_length = 0;
    uint8_t restart = 0;
    std::array<uint8_t, 128> orders{};
    std::string signature;
    int pattern_count = 0;  // the largest order entry + 1
    std::vector<uint8_t> bytes;

    CellView cell(int pattern, int row, int channel) const;
    int8_t sample_byte(int sample, uint32_t index) const;
};

// Throws std::runtime_error when the bytes are too short for what the header promises.
ModFile parse_mod(std::vector<uint8_t> bytes);

}  // namespace art::music::tests
