#include "app/output/wav_writer.h"

#include <algorithm>
#include <array>

namespace app {

namespace {
void put16(std::array<uint8_t, 44>& h, size_t at, uint16_t v) {
    h[at] = uint8_t(v);
    h[at + 1] = uint8_t(v >> 8);
}
void put32(std::array<uint8_t, 44>& h, size_t at, uint32_t v) {
    put16(h, at, uint16_t(v));
    put16(h, at + 2, uint16_t(v >> 16));
}
}  // namespace

WavWriter::~WavWriter() {
    close();
}

bool WavWriter::open(const std::filesystem::path& path, int rate) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    rate_ = rate;
    data_bytes_ = 0;
    ok_ = true;
    write_header(0);
    return ok_;
}

void WavWriter::write_header(uint32_t data_bytes) {
    std::array<uint8_t, 44> h{};
    const uint16_t channels = 2, bits = 16;
    std::copy_n("RIFF", 4, h.begin());
    put32(h, 4, 36 + data_bytes);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    put32(h, 16, 16);
    put16(h, 20, 1);
    put16(h, 22, channels);
    put32(h, 24, uint32_t(rate_));
    put32(h, 28, uint32_t(rate_) * channels * bits / 8);
    put16(h, 32, channels * bits / 8);
    put16(h, 34, bits);
    std::copy_n("data", 4, h.begin() + 36);
    put32(h, 40, data_bytes);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) ok_ = false;
}

bool WavWriter::write(const std::vector<int16_t>& interleaved) {
    if (!file_) return false;
    std::vector<uint8_t> bytes(interleaved.size() * 2);
    for (size_t i = 0; i < interleaved.size(); ++i) {
        bytes[2 * i] = uint8_t(interleaved[i]);
        bytes[2 * i + 1] = uint8_t(uint16_t(interleaved[i]) >> 8);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ok_ = false;
    data_bytes_ += bytes.size();
    return ok_;
}

bool WavWriter::close() {
    if (!file_) return ok_;
    uint32_t size = data_bytes_ > 0xFFFFFFF0u ? 0xFFFFFFF0u : uint32_t(data_bytes_);
    if (std::fseek(file_, 0, SEEK_SET) != 0) ok_ = false;
    write_header(size);
    if (std::fclose(file_) != 0) ok_ = false;
    file_ = nullptr;
    return ok_;
}

}  // namespace app
