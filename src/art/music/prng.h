#pragma once
#include "art/rng.h"

namespace art::music {

// The composer draws from the pictures' generator: the same seed gives the same song.
using Prng = art::Rng;

}  // namespace art::music
