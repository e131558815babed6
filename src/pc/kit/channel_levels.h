#pragma once
#include <array>
#include <cstdint>

#include "pc/kit/kit_words.h"
#include "pc/kit/loaded_module.h"

namespace pc::kit {

// The level pulses of the four channels, kept in the kit's channel level words: a row's cell
// that names an instrument sets the low byte to that instrument's volume as stored, a volume
// command sets the whole word, and every player tick takes 2 off, down to 0.
class ChannelLevels {
  public:
    static constexpr int16_t kDecayPerTick = 2;

    static void decay(std::array<uint16_t, kChannels>& levels);
    // `row` is the row's 16 bytes, channel 1 first.
    static void read_row(const uint8_t* row, const LoadedModule& module,
                         std::array<uint16_t, kChannels>& levels);
};

}  // namespace pc::kit
