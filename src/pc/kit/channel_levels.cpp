#include "pc/kit/channel_levels.h"

#include <algorithm>

namespace pc::kit {

void ChannelLevels::decay(std::array<uint16_t, kChannels>& levels) {
    for (uint16_t& level : levels) {
        int16_t lowered = int16_t(level - kDecayPerTick);
        level = lowered < 0 ? 0 : uint16_t(lowered);
    }
}

void ChannelLevels::read_row(const uint8_t* row, const LoadedModule& module,
                             std::array<uint16_t, kChannels>& levels) {
    for (int ch = 0; ch < kChannels; ++ch) {
        Cell cell = decode_cell(row + ch * kCellBytes);
        uint16_t& level = levels[size_t(ch)];
        // Above 31 the high nibble of byte 0 holds more than a well-formed file puts there;
        // no instrument of the module has that number.
        if (cell.instrument != 0 && cell.instrument <= kMaxInstruments) {
            uint8_t volume = module.samples[size_t(cell.instrument - 1)].volume;
            level = uint16_t((level & 0xFF00) | volume);
        }
        if (cell.effect == effect::kSetVolume) level = std::min<uint16_t>(cell.param, kFullVolume);
    }
}

}  // namespace pc::kit
