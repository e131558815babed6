#include "art/music/default_module.h"

#include "art/music/mod_writer.h"
#include "art/music/song.h"

namespace art {

std::vector<uint8_t> compose_default_module() {
    return music::write_mod(music::compose_default_song().module);
}

}  // namespace art
