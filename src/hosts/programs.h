#pragma once

namespace pc::dos {
class Dos;
}

namespace hosts {

// Puts the music hosts into the DOS program registry under their DOS file names.
void register_programs(pc::dos::Dos& dos);

}  // namespace hosts
