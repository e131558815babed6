#include "art/music/default_module.h"

#include <cstring>

namespace art {

// Placeholder until the composer lands: one silent pattern.
std::vector<uint8_t> compose_default_module() {
    std::vector<uint8_t> mod(1084 + 1024, 0);
    std::memcpy(mod.data(), "retrace", 7);
    mod[950] = 1;    // song length
    mod[951] = 127;  // restart byte
    std::memcpy(mod.data() + 1080, "M.K.", 4);
    return mod;
}

}  // namespace art
