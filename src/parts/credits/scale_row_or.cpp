#include "parts/credits/scale_row_or.h"

#include <algorithm>

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace parts::credits {

namespace {

// mov al,[di]; cs: or al,[si]; stosb; add dx,bp; adc si,bx
constexpr std::array<uint8_t, 10> kUnit = {0x8A, 0x05, 0x2E, 0x0A, 0x04,
                                           0xAA, 0x01, 0xEA, 0x11, 0xDE};
constexpr uint8_t kFarReturn = 0xCB;

std::array<uint8_t, kScaleRowOrCopyBytes> build_image() {
    std::array<uint8_t, kScaleRowOrCopyBytes> image{};
    for (size_t u = 0; u < kScaleRowOrUnits; ++u)
        std::copy(kUnit.begin(), kUnit.end(), image.begin() + ptrdiff_t(u * kUnit.size()));
    image[kScaleRowOrUnits * kUnit.size()] = kFarReturn;
    return image;
}

}  // namespace

const std::array<uint8_t, kScaleRowOrCopyBytes>& scale_row_or_image() {
    static const std::array<uint8_t, kScaleRowOrCopyBytes> image = build_image();
    return image;
}

TextStep text_step(uint16_t text_width, uint16_t w) {
    return TextStep::ratio(text_width, uint16_t(w + 1));
}

void scale_row_or(pc::Machine& m, toolkit::Segment picture, toolkit::Segment text, uint16_t source,
                  uint16_t destination, uint16_t w, TextStep step) {
    toolkit::FixedPosition position{source, 0x8000};
    uint16_t at = destination;
    auto pixel_at = [&](uint32_t) {
        uint8_t pixel = uint8_t(picture.read8(at++) | text.read8(position.integer));
        position.add(step);
        return pixel;
    };
    // Both blocks are plain memory below the window: reading them takes no bus time.
    toolkit::Segment::of(m, toolkit::kVideoSegment)
        .write_run_reading(picture, destination, std::min(w, kScaleRowOrUnits), pixel_at);
}

}  // namespace parts::credits
