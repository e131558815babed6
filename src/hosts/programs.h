#pragma once
#include "hosts/gus/gushost_main.h"
#include "hosts/mixhost.h"
#include "pc/dos/dos.h"

namespace hosts {

// Puts the music hosts into the DOS program registry under their DOS file names. Inline so
// that the front end's link pulls in each host's library on its own.
inline void register_programs(pc::dos::Dos& dos) {
    dos.register_program(MixHost::kDosName, make_mixhost);
    dos.register_program(gus::GusHost::kDosName, gus::make_gushost);
}

}  // namespace hosts
