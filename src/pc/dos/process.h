#pragma once
#include <cstdint>
#include <string>

#include "pc/dos/handle_table.h"

namespace pc::dos {

// A running program (or the root that the first program is started from): its prefix
// segment, which owns its memory blocks, and its handles.
struct Process {
    uint16_t psp = 0;
    std::string name;
    HandleTable handles;
};

}  // namespace pc::dos
