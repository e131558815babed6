#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "pc/kit/kit_words.h"

namespace pc::kit {

// What one player tick did, as the library reports it.
struct TickReport {
    bool new_row = false;  // the tick read a row
    int pattern = 0;
    int row = 0;
    std::array<uint8_t, kChannels> volume{};  // each channel's volume, 0..64
};

// One instance of the module player library playing the kit's module in its ProTracker
// mode, one player tick per call, rendering mono at the kit's sample rate. Each tick lasts
// exactly the number of samples asked for, so the library keeps our tick timing, not its own.
class TrackerPlayer {
  public:
    TrackerPlayer();
    ~TrackerPlayer();
    TrackerPlayer(const TrackerPlayer&) = delete;
    TrackerPlayer& operator=(const TrackerPlayer&) = delete;

    // False if the library does not take the image.
    bool start(const std::vector<uint8_t>& image, int sample_rate);
    // Only `channel` sounds (-1: none).
    void solo(int channel);
    // Plays one tick of `samples` samples. A channel's output sample is its sample byte
    // times its volume.
    TickReport play_tick(uint32_t samples);
    std::span<const int16_t> output() const { return output_; }

  private:
    struct Context;
    std::unique_ptr<Context> context_;
    std::vector<int16_t> output_;
};

}  // namespace pc::kit
