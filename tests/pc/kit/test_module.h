#pragma once
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Builds small tracker module files for the tests: 4 channels, the 31-instrument form with a
// signature, or the 15-instrument form when the signature is empty.
namespace testing_modules {

struct Sample {
    uint8_t volume = 64;
    std::vector<int8_t> data;  // an even number of bytes
    uint16_t loop_start_words = 0;
    uint16_t loop_length_words = 1;  // 1: no loop
};

class TestModule {
  public:
    explicit TestModule(std::string signature = "M.K.") : signature_(std::move(signature)) {
        add_pattern();
    }

    int instruments() const { return signature_.empty() ? 15 : 31; }

    // Returns the instrument number (1 up).
    int add_sample(Sample s) {
        samples_.push_back(std::move(s));
        return int(samples_.size());
    }
    // A looping sample of one value.
    int add_constant_sample(int8_t value, uint8_t volume, size_t bytes = 64) {
        Sample s;
        s.volume = volume;
        s.data.assign(bytes, value);
        s.loop_length_words = uint16_t(bytes / 2);
        return add_sample(s);
    }
    int add_pattern() {
        patterns_.emplace_back(1024, 0);
        return int(patterns_.size()) - 1;
    }
    void set_orders(std::vector<uint8_t> orders) { orders_ = std::move(orders); }

    // channel 1..4
    void cell(int pattern, int row, int channel, int instrument, uint16_t period, uint8_t effect,
              uint8_t param) {
        uint8_t* c = &patterns_[size_t(pattern)][size_t(row * 16 + (channel - 1) * 4)];
        c[0] = uint8_t((instrument & 0xF0) | ((period >> 8) & 0x0F));
        c[1] = uint8_t(period);
        c[2] = uint8_t(((instrument & 0x0F) << 4) | (effect & 0x0F));
        c[3] = param;
    }

    std::vector<uint8_t> bytes() const {
        size_t header = signature_.empty() ? 600 : 1084;
        size_t song = signature_.empty() ? 470 : 950;
        std::vector<uint8_t> out(header, 0);
        for (size_t i = 0; i < samples_.size() && int(i) < instruments(); ++i) {
            const Sample& s = samples_[i];
            uint8_t* h = &out[20 + 30 * i + 22];
            uint16_t words = uint16_t(s.data.size() / 2);
            // The 15-instrument form keeps its loop start in bytes.
            uint16_t loop_start =
                signature_.empty() ? uint16_t(s.loop_start_words * 2) : s.loop_start_words;
            h[0] = uint8_t(words >> 8);
            h[1] = uint8_t(words);
            h[3] = s.volume;
            h[4] = uint8_t(loop_start >> 8);
            h[5] = uint8_t(loop_start);
            h[6] = uint8_t(s.loop_length_words >> 8);
            h[7] = uint8_t(s.loop_length_words);
        }
        out[song] = uint8_t(orders_.size());
        out[song + 1] = 0x7F;
        for (size_t i = 0; i < orders_.size(); ++i) out[song + 2 + i] = orders_[i];
        if (!signature_.empty())
            for (int i = 0; i < 4; ++i) out[1080 + size_t(i)] = uint8_t(signature_[size_t(i)]);
        for (const auto& p : patterns_) out.insert(out.end(), p.begin(), p.end());
        for (const auto& s : samples_)
            for (int8_t b : s.data) out.push_back(uint8_t(b));
        return out;
    }

    void write(const std::filesystem::path& file) const {
        std::vector<uint8_t> b = bytes();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }

  private:
    std::string signature_;
    std::vector<Sample> samples_;
    std::vector<std::vector<uint8_t>> patterns_;
    std::vector<uint8_t> orders_ = {0};
};

// A fresh directory for one test's drive, of this test process's own. One level deep, so that
// removing it leaves nothing: a parameterised test's name carries a '/'.
inline std::filesystem::path fresh_drive(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    auto dir = std::filesystem::temp_directory_path() /
               ("retrace-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_modules
