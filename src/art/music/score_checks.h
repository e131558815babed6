#pragma once
#include <vector>

#include "art/music/module.h"
#include "art/music/score.h"

namespace art::music {

// Faults a player would not report but a listener would hear: a timed command that never
// fires at the row's speed, a sample offset past its sample, a note before any instrument,
// arpeggios, slides and vibratos that leave the period range. Throws std::runtime_error
// naming the section and row.
void check_score(const Score& score, const std::vector<Sample>& samples);

}  // namespace art::music
