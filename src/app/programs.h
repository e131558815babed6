#pragma once

namespace pc::dos {
class Dos;
}

namespace app {

// Registers every program of the show: the launcher, the sequencer, both hosts and the parts
// (a part that is not built yet is stood in for by a black screen of the same length).
void register_show_programs(pc::dos::Dos& dos);

}  // namespace app
