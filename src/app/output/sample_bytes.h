#pragma once
#include <cstdint>
#include <vector>

namespace app {

// 16-bit samples as the bytes of a little-endian stream (WAV data, ffmpeg's s16le input),
// whatever the machine's own byte order.
inline void little_endian_bytes(const std::vector<int16_t>& samples, std::vector<uint8_t>& bytes) {
    bytes.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        bytes[2 * i] = uint8_t(samples[i]);
        bytes[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
}

}  // namespace app
