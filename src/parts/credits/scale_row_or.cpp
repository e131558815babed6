#include "parts/credits/scale_row_or.h"

#include <algorithm>
#include <span>

#include "pc/machine.h"
#include "toolkit/segment.h"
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

// A row's pixels: the picture byte at each destination offset OR the text byte at the
// accumulated source.
template <class PictureAt, class TextAt>
void make_row(std::span<uint8_t> row, PictureAt picture_at, TextAt text_at, uint16_t source,
              uint16_t destination, TextStep step) {
    toolkit::FixedPosition position{source, 0x8000};
    for (size_t i = 0; i < row.size(); ++i) {
        row[i] = uint8_t(picture_at(uint16_t(destination + i)) | text_at(position.integer));
        position.add(step);
    }
}

}  // namespace

const std::array<uint8_t, kScaleRowOrCopyBytes>& scale_row_or_image() {
    static const std::array<uint8_t, kScaleRowOrCopyBytes> image = build_image();
    return image;
}

TextStep text_step(uint16_t text_width, uint16_t w) {
    return TextStep::ratio(text_width, uint16_t(w + 1));
}

void scale_row_or(pc::Machine& m, uint16_t picture_block, uint16_t text_block, uint16_t source,
                  uint16_t destination, uint16_t w, TextStep step) {
    // Both blocks lie in conventional memory, where reads take no bus time: the row is made
    // first and stored as one run.
    std::array<uint8_t, kScaleRowOrUnits> buffer;
    const std::span<uint8_t> row = std::span(buffer).first(std::min(w, kScaleRowOrUnits));
    const std::span<const uint8_t> picture = toolkit::segment_ram(m, picture_block);
    const std::span<const uint8_t> text = toolkit::segment_ram(m, text_block);
    if (!picture.empty() && !text.empty()) {
        make_row(
            row, [picture](uint16_t at) { return picture[at]; },
            [text](uint16_t at) { return text[at]; }, source, destination, step);
    } else {
        const toolkit::Segment picture_segment = toolkit::Segment::of(m, picture_block);
        const toolkit::Segment text_segment = toolkit::Segment::of(m, text_block);
        make_row(
            row, [&](uint16_t at) { return picture_segment.read8(at); },
            [&](uint16_t at) { return text_segment.read8(at); }, source, destination, step);
    }
    m.write_bytes(toolkit::kVideoSegment, destination, row);
}

}  // namespace parts::credits
