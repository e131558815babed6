#include "toolkit/palette.h"

#include <algorithm>
#include <stdexcept>

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

Palette Palette::from(std::span<const uint8_t> bytes) {
    if (bytes.size() < kBytes) throw std::invalid_argument("a palette is 768 bytes");
    return Palette(bytes.first<kBytes>());
}

PaletteImage::PaletteImage(std::span<const uint8_t> bytes, uint16_t width, uint16_t height)
    : bytes_(bytes), width_(width), height_(height) {
    if (bytes.size() < kPixelOffset + size_t(width) * height)
        throw std::invalid_argument("picture shorter than its palette and pixels");
}

void fade_palette(std::span<const uint8_t> source, uint8_t f, std::span<uint8_t> out) {
    size_t n = std::min(source.size(), out.size());
    for (size_t i = 0; i < n; ++i) out[i] = fade_value(source[i], f);
}

void load_dac_block(pc::Machine& machine, uint8_t first, std::span<const uint8_t> values) {
    machine.out8(kDacWriteIndex, first);
    for (uint8_t v : values) machine.out8(kDacData, v);
}

}  // namespace toolkit
