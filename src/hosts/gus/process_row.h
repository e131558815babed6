#pragma once
#include "hosts/gus/player_state.h"

namespace pc {
class Memory;
}

namespace hosts::gus {

// A row tick: the position steps around every channel's cell of the row, channels in order.
void process_row(PlayerState& state, const pc::Memory& memory);

}  // namespace hosts::gus
