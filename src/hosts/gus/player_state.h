#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "hosts/gus/channel_state.h"
#include "hosts/gus/module.h"
#include "hosts/gus/song_position.h"
#include "hosts/gus/tempo.h"
#include "pc/far_ptr.h"

namespace hosts::gus {

inline constexpr uint16_t kDefaultGusBasePort = 0x220;

// Everything the player keeps: the loaded module, the song position and tempo, the channel
// records and the interrupt's counters.
struct PlayerState {
    uint16_t gus_base_port = kDefaultGusBasePort;
    Module module;
    SongPosition position;
    Tempo tempo;
    std::array<ChannelState, kMaxChannels> channels{};
    uint32_t ms_counter = 0;  // player interrupts since player_start
    uint16_t phase_counter = 0;
    uint16_t chain_countdown = 0;
    pc::FarPtr old_timer_handler;

    std::span<ChannelState> active_channels() { return {channels.data(), module.channel_count}; }
};

}  // namespace hosts::gus
