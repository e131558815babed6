#pragma once
#include <cstdint>

#include "pc/far_ptr.h"
#include "pc/kit/loaded_module.h"

namespace pc {
class Machine;
}

namespace pc::kit {

struct ReadOutcome {
    bool failed = false;
    uint16_t dos_error = 0;  // with `failed`: the DOS error code
};

// Reads the module whose zero-terminated DOS path is at `path` through int 21h: the
// signature at 1080 picks the layout, the header goes into `module`, the patterns and the
// samples into DOS blocks that it allocates. The file is closed again in every case. Fails
// when the file cannot be opened or a block cannot be had (then nothing stays allocated).
ReadOutcome read_module(Machine& machine, FarPtr path, LoadedModule& module);

// Gives every block of `module` back to DOS.
void release_module(Machine& machine, LoadedModule& module);

}  // namespace pc::kit
