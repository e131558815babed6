#pragma once
#include <cstdint>
#include <vector>

#include "art/music/module.h"
#include "art/music/score.h"

namespace art::music {

struct PackedSong {
    std::vector<Pattern> patterns;
    std::vector<uint8_t> orders;
    std::vector<int> section_orders;  // order position at which each section starts
};

// Cuts each section into patterns of up to 64 rows, ends a shorter one with a pattern break,
// writes the score's speed and tempo changes as commands, stores each distinct pattern once
// (a short stretch equal to the end of a stored pattern is played from inside it), and ends
// the song with a position jump back to `loop_section`.
PackedSong pack_score(const Score& score, int loop_section);

}  // namespace art::music
