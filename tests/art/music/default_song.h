#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "art/music/song.h"
#include "mod_file.h"

// The default module, composed and rendered once for all the tests that look at it.
namespace art::music::tests {

constexpr double kClockTicksPerSecond = 70.0;

const ComposedSong& default_song();
const std::vector<uint8_t>& default_module_bytes();
const ModFile& default_mod_file();

// What libxmp did on one player tick.
struct PlayedFrame {
    int pos = 0;
    int row = 0;
    int frame = 0;  // tick within the row, 0 on the row itself
    int speed = 0;
    double tick = 0;  // music-clock tick at which the frame starts
    std::array<int, 4> volume{};
    std::array<unsigned, 4> period{};
};

struct Rendering {
    int rate = 44100;
    std::vector<int16_t> stereo;
    std::vector<float> mono;  // -1..1
    std::vector<PlayedFrame> frames;

    size_t sample_at_tick(double tick) const { return size_t(tick / kClockTicksPerSecond * rate); }
};

// Rendered by libxmp at 44.1 kHz and kept as default_module.wav in the working directory.
const Rendering& default_rendering();

}  // namespace art::music::tests
