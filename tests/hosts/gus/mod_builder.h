#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace hosts::gus::testing {

// Writes module files for the tests: header, song, patterns and sample data.
struct ModSample {
    uint16_t length_words = 0;
    uint8_t finetune = 0;
    uint8_t volume = 64;
    uint16_t loop_start = 0;
    uint16_t loop_length = 0;
    std::vector<uint8_t> data{};  // defaults to a ramp of 2 x length_words bytes
};

struct ModBuilder {
    std::string signature = "M.K.";  // empty: the 15-instrument form
    int channels = 4;
    uint8_t song_length = 1;
    uint8_t restart_position = 0;
    std::array<uint8_t, 128> orders{};
    std::vector<ModSample> samples;
    std::vector<std::vector<uint8_t>> patterns;  // filled with zero cells as needed

    bool has_31() const { return !signature.empty(); }
    int pattern_count() const {
        int largest = 0;
        for (uint8_t o : orders) largest = o > largest ? o : largest;
        return largest + 1;
    }
    size_t pattern_bytes() const { return size_t(channels) * 256; }
    size_t header_bytes() const { return has_31() ? 1084 : 600; }

    void set_cell(int pattern, int row, int channel, uint8_t instrument, uint16_t period,
                  uint8_t effect, uint8_t param) {
        if (int(patterns.size()) <= pattern) patterns.resize(pattern + 1);
        auto& p = patterns[pattern];
        p.resize(pattern_bytes());
        size_t at = size_t(row) * channels * 4 + size_t(channel) * 4;
        p[at] = uint8_t((instrument & 0xF0) | ((period >> 8) & 0x0F));
        p[at + 1] = uint8_t(period);
        p[at + 2] = uint8_t(((instrument & 0x0F) << 4) | (effect & 0x0F));
        p[at + 3] = param;
    }

    std::vector<uint8_t> build() const {
        std::vector<uint8_t> file(header_bytes(), 0);
        std::memcpy(file.data(), "test module", 11);
        int sample_slots = has_31() ? 31 : 15;
        for (int i = 0; i < int(samples.size()) && i < sample_slots; ++i) {
            const ModSample& s = samples[i];
            size_t at = 20 + 30 * size_t(i);
            put16(file, at + 22, s.length_words);
            file[at + 24] = s.finetune;
            file[at + 25] = s.volume;
            put16(file, at + 26, s.loop_start);
            put16(file, at + 28, s.loop_length);
        }
        size_t song = has_31() ? 950 : 470;
        file[song] = song_length;
        file[song + 1] = restart_position;
        std::memcpy(&file[song + 2], orders.data(), 128);
        if (has_31()) std::memcpy(&file[1080], signature.data(), 4);
        for (int p = 0; p < pattern_count(); ++p) {
            std::vector<uint8_t> bytes(pattern_bytes(), 0);
            if (p < int(patterns.size()) && !patterns[p].empty()) bytes = patterns[p];
            file.insert(file.end(), bytes.begin(), bytes.end());
        }
        // Every sample's bytes stand in the file, also those the loader does not read.
        for (const ModSample& s : samples) {
            std::vector<uint8_t> data = sample_data(s);
            file.insert(file.end(), data.begin(), data.end());
        }
        return file;
    }

    static std::vector<uint8_t> sample_data(const ModSample& s) {
        if (!s.data.empty()) return s.data;
        std::vector<uint8_t> data(size_t(s.length_words) * 2);
        for (size_t k = 0; k < data.size(); ++k) data[k] = uint8_t(k * 7 + s.volume);
        return data;
    }

  private:
    static void put16(std::vector<uint8_t>& file, size_t at, uint16_t v) {
        file[at] = uint8_t(v >> 8);
        file[at + 1] = uint8_t(v);
    }
};

}  // namespace hosts::gus::testing
