#pragma once
#include "hosts/gus/gf1_io.h"

namespace hosts::gus {

// Brings the card out of reset with 20 active voices, every voice and ramp stopped, no
// interrupt pending, and voices 0..19 parked at the floor volume.
void gf1_reset(Gf1Io& gf1);

// Stops voices 19 down to 0 and their ramps.
void stop_active_voices(Gf1Io& gf1);

}  // namespace hosts::gus
