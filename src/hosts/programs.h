#pragma once
#include "hosts/mixhost.h"
#include "pc/dos/dos.h"

namespace hosts {

// Puts the music hosts into the DOS program registry under their DOS file names. Inline so
// that the front end's link pulls in each host's library on its own.
inline void register_programs(pc::dos::Dos& dos) {
    dos.register_program(MixHost::kDosName, make_mixhost);
}

}  // namespace hosts
