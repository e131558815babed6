#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art/music/module.h"

namespace art::music {

// A section that starts where the show changes picture.
struct Cue {
    std::string section;
    int order = 0;             // order position at which the section starts
    uint16_t target_tick = 0;  // the show's change
    double planned_tick = 0;   // where the score puts the section's first row
};

struct ComposedSong {
    Module module;
    std::vector<Cue> cues;
};

// The show's default module: samples synthesised, patterns composed, checked.
ComposedSong compose_default_song();

}  // namespace art::music
