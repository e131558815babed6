#include "toolkit/palette.h"

#include <algorithm>

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

void fade_palette(std::span<const uint8_t> source, uint8_t f, std::span<uint8_t> out) {
    size_t n = std::min(source.size(), out.size());
    for (size_t i = 0; i < n; ++i) out[i] = fade_value(source[i], f);
}

void load_dac_block(pc::Machine& machine, uint8_t first, std::span<const uint8_t> values) {
    machine.out8(kDacWriteIndex, first);
    for (uint8_t v : values) machine.out8(kDacData, v);
}

}  // namespace toolkit
