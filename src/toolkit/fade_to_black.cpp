#include "toolkit/fade_to_black.h"

#include <array>

#include "toolkit/retrace.h"

namespace toolkit {

void fade_to_black(pc::Machine& machine, Palette stored, uint8_t f) {
    std::array<uint8_t, Palette::kBytes> faded;
    fade_palette(stored.bytes(), f, faded);
    wait_retrace(machine);
    load_dac_block(machine, 0, faded);
}

}  // namespace toolkit
