#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/clock.h"

namespace pc {

// One scanned-out picture: 8-bit RGB, row after row, as the monitor would show it. A frame
// that nobody wanted the picture of carries only its time and number (0x0, no pixels).
struct Frame {
    Ticks time = 0;  // start of the vertical retrace that latched it
    uint64_t number = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3

    bool has_pixels() const { return !rgb.empty(); }
};

// Samples from one sound device, evenly spaced: sample k of the block sounds at
// start + k * period_num / period_den ticks.
struct AudioBlock {
    int source = 0;  // which device
    int channels = 1;
    Ticks start = 0;
    Ticks period_num = 1;
    Ticks period_den = 1;
    std::vector<int16_t> samples;  // interleaved when channels == 2

    double rate_hz() const {
        return double(kTicksPerSecond) * double(period_den) / double(period_num);
    }
};

using FrameSink = std::function<void(const Frame&)>;
using AudioSink = std::function<void(const AudioBlock&)>;
using ConsoleSink = std::function<void(const std::string&)>;

}  // namespace pc
