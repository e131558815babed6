#include "hosts/gus/channel_effects.h"

#include <algorithm>

#include "hosts/gus/frequency_table.h"
#include "hosts/gus/period_table.h"
#include "hosts/gus/vibrato_table.h"

namespace hosts::gus {

void set_frequency_from_period(ChannelState& channel) {
    channel.frequency = frequency_for_period(channel.period);
}

void slide_pitch_up(ChannelState& channel, uint16_t amount) {
    uint16_t floor = lowest_period(channel.finetune);
    if (channel.period < amount || uint16_t(channel.period - amount) < floor)
        channel.period = floor;
    else
        channel.period = uint16_t(channel.period - amount);
    set_frequency_from_period(channel);
}

void slide_pitch_down(ChannelState& channel, uint16_t amount) {
    uint16_t ceiling = highest_period(channel.finetune);
    channel.period = uint16_t(std::min<uint32_t>(uint32_t(channel.period) + amount, ceiling));
    set_frequency_from_period(channel);
}

void tone_portamento(ChannelState& channel, uint8_t speed) {
    uint16_t target = channel.porta_target;
    if (channel.period < target) {
        channel.period = uint16_t(std::min<uint32_t>(uint32_t(channel.period) + speed, target));
    } else if (channel.period > target) {
        channel.period =
            channel.period - target <= speed ? target : uint16_t(channel.period - speed);
    }
    set_frequency_from_period(channel);
}

void vibrato(ChannelState& channel, uint8_t depth, uint8_t speed) {
    channel.vibrato_pos = uint8_t(channel.vibrato_pos + 4 * speed);
    uint16_t delta = uint16_t((vibrato_table[(channel.vibrato_pos >> 2) & 31] * depth) >> 7);
    uint16_t pitch = (channel.vibrato_pos & 0x80) ? uint16_t(channel.period + delta)
                                                  : uint16_t(channel.period - delta);
    // A period below the wave wraps and so lands on the upper limit.
    pitch = std::clamp(pitch, lowest_period(channel.finetune), highest_period(channel.finetune));
    channel.frequency = frequency_for_period(pitch);
}

void slide_volume(ChannelState& channel, int delta) {
    channel.volume = uint16_t(std::clamp(int(channel.volume) + delta, 0, int(kMaxVolume)));
}

}  // namespace hosts::gus
