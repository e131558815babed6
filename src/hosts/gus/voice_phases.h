#pragma once
#include <cstdint>
#include <span>

#include "hosts/gus/channel_state.h"
#include "hosts/gus/gf1_io.h"
#include "hosts/gus/module.h"

namespace hosts::gus {

// Phase 4, four interrupts after a tick: voices about to be restarted, switched or moved
// start ramping down to the floor.
void ramp_down_voices(Gf1Io& gf1, std::span<ChannelState> channels, uint16_t master_volume);

// Phase 5, one interrupt later: addresses, volume and frequency of every voice; restarted
// voices start together at the end.
void program_voices(Gf1Io& gf1, std::span<ChannelState> channels, const SampleInfo& samples,
                    uint16_t master_volume);

}  // namespace hosts::gus
