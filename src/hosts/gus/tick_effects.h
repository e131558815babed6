#pragma once
#include <span>

#include "hosts/gus/channel_state.h"

namespace hosts::gus {

// The ticks between rows: every channel's running effect moves on, channels in order.
void process_tick_effects(std::span<ChannelState> channels);

}  // namespace hosts::gus
