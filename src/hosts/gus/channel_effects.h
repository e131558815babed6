#pragma once
#include <cstdint>

#include "hosts/gus/channel_state.h"

namespace hosts::gus {

inline constexpr uint16_t kMaxVolume = 63;

// The pitch and volume moves that rows and ticks share.

void set_frequency_from_period(ChannelState& channel);
// Towards higher pitch: the period falls, to no less than the finetune row's last column.
void slide_pitch_up(ChannelState& channel, uint16_t amount);
// Towards lower pitch: the period rises, to no more than the row's first column.
void slide_pitch_down(ChannelState& channel, uint16_t amount);
// Glides the period towards porta_target without overshooting.
void tone_portamento(ChannelState& channel, uint8_t speed);
// Moves the vibrato position, then sounds the period plus or minus the wave; period stays.
void vibrato(ChannelState& channel, uint8_t depth, uint8_t speed);
// volume + delta, kept within 0..63.
void slide_volume(ChannelState& channel, int delta);

}  // namespace hosts::gus
