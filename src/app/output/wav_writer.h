#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace app {

// A 16-bit stereo PCM WAV file written as the samples come; the sizes are set on close.
class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool open(const std::filesystem::path& path, int rate);
    bool write(const std::vector<int16_t>& interleaved);
    bool close();
    bool is_open() const { return file_ != nullptr; }

  private:
    void write_header(uint32_t data_bytes);

    std::FILE* file_ = nullptr;
    int rate_ = 0;
    uint64_t data_bytes_ = 0;
    bool ok_ = true;
};

}  // namespace app
