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
    // Both blocks lie in conventional memory, where reads take no bus time: the row is made
    // first and stored as one run.
    const uint16_t count = std::min(w, kScaleRowOrUnits);
    std::array<uint8_t, kScaleRowOrUnits> row;
    toolkit::FixedPosition position{source, 0x8000};
    for (uint16_t i = 0; i < count; ++i) {
        row[i] = uint8_t(picture.read8(uint16_t(destination + i)) | text.read8(position.integer));
        position.add(step);
    }
    m.write_bytes(toolkit::kVideoSegment, destination, std::span(row).first(count));
}

}  // namespace parts::credits
