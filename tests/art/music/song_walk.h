#pragma once
#include <functional>

#include "mod_file.h"

namespace art::music::tests {

struct WalkStep {
    int pos = 0;
    int pattern = 0;
    int row = 0;
    int speed = 6;  // speed in force on this row, after its own speed command
};

// Visits the rows in the order a player plays them, following pattern breaks and position
// jumps, until the song jumps back or runs off its end.
void walk_song(const ModFile& mod, const std::function<void(const WalkStep&)>& visit);

}  // namespace art::music::tests
