#pragma once
#include "hosts/gus/channel_state.h"
#include "hosts/gus/module.h"
#include "hosts/gus/song_position.h"
#include "hosts/gus/tempo.h"

namespace hosts::gus {

// What a row's cell may touch besides its channel: the instruments, and the song position and
// tempo for B, D and F.
struct RowContext {
    const SampleInfo& samples;
    SongPosition& position;
    Tempo& tempo;
};

// One channel's part of a row: instrument, note, then the row command.
void process_channel_row(ChannelState& channel, const Cell& cell, RowContext& context);

}  // namespace hosts::gus
