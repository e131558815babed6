#include "pc/vga/scan_out.h"

#include <array>

#include "pc/vga/attribute_controller.h"
#include "pc/vga/crtc.h"
#include "pc/vga/dac.h"
#include "pc/vga/graphics_controller.h"
#include "pc/vga/memory_pipeline.h"

namespace pc::vga {

namespace {

void put_rgb(uint8_t* out, uint32_t rgb) {
    out[0] = uint8_t(rgb >> 16);
    out[1] = uint8_t(rgb >> 8);
    out[2] = uint8_t(rgb);
}

// Lines that only repeat the line above: a row of several scan lines, or double scanning, as
// long as the row scan counter is not substituted into the address.
int repeated_lines(const Crtc& crtc) {
    if (!crtc.no_ma13_substitution() || !crtc.no_ma14_substitution()) return 1;
    return crtc.scan_lines_per_row() * (crtc.double_scan() ? 2 : 1);
}

// Final colour of each DAC address after the attribute path and the pel mask.
using ColourTable = std::array<uint32_t, 256>;

ColourTable byte_colours(const AttributeController& ac, const Dac& dac) {
    ColourTable t;
    for (int p = 0; p < 256; ++p)
        t[p] = dac.rgb(uint8_t(ac.byte_index(uint8_t(p)) & dac.pel_mask()));
    return t;
}

ColourTable planar_colours(const AttributeController& ac, const Dac& dac) {
    ColourTable t{};
    for (int c = 0; c < 16; ++c)
        t[c] = dac.rgb(uint8_t(ac.planar_index(uint8_t(c)) & dac.pel_mask()));
    return t;
}

// A plane byte spread out to bit 0 of eight nibbles: bit 7 (the leftmost pixel) to nibble 0.
constexpr std::array<uint32_t, 256> make_spread() {
    std::array<uint32_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int x = 0; x < 8; ++x)
            if (b >> (7 - x) & 1) t[b] |= 1u << (4 * x);
    return t;
}
constexpr std::array<uint32_t, 256> kSpread = make_spread();

class LineRenderer {
  public:
    LineRenderer(const ScanSource& s)
        : memory_(s.memory),
          crtc_(s.crtc),
          chars_(s.crtc.display_chars()),
          ma_shift_(s.crtc.count_by_4()   ? 2
                    : s.crtc.count_by_2() ? 1
                                          : 0),
          shift_256_(s.graphics.shift_256()),
          colours_(shift_256_ ? byte_colours(s.attribute, s.dac)
                              : planar_colours(s.attribute, s.dac)) {}

    int width() const { return chars_ * (shift_256_ ? 4 : 8); }

    void render(uint16_t row_start, int row_scan, uint8_t* out) const {
        // Fetch the line's character words first, then expand them into pixels.
        std::array<uint32_t, 256> words;
        for (int ch = 0; ch < chars_; ++ch)
            words[ch] = memory_.word(
                display_offset(crtc_, uint16_t(row_start + (ch >> ma_shift_)), row_scan));
        if (shift_256_) {
            for (int ch = 0; ch < chars_; ++ch, out += 12) {
                uint32_t w = words[ch];
                put_rgb(out, colours_[w & 0xFF]);
                put_rgb(out + 3, colours_[(w >> 8) & 0xFF]);
                put_rgb(out + 6, colours_[(w >> 16) & 0xFF]);
                put_rgb(out + 9, colours_[w >> 24]);
            }
            return;
        }
        for (int ch = 0; ch < chars_; ++ch) {
            uint32_t w = words[ch];
            // Eight 4-bit colours, leftmost pixel in the low nibble.
            uint32_t nibbles = kSpread[w & 0xFF] | kSpread[(w >> 8) & 0xFF] << 1 |
                               kSpread[(w >> 16) & 0xFF] << 2 | kSpread[w >> 24] << 3;
            for (int x = 0; x < 8; ++x, out += 3, nibbles >>= 4)
                put_rgb(out, colours_[nibbles & 0x0F]);
        }
    }

  private:
    const MemoryPipeline& memory_;
    const Crtc& crtc_;
    int chars_;
    int ma_shift_;
    bool shift_256_;
    ColourTable colours_;
};

}  // namespace

uint16_t display_offset(const Crtc& crtc, uint16_t ma, int row_scan) {
    uint16_t p;
    if (crtc.doubleword_mode()) {
        p = uint16_t((ma << 2) | (ma >> 14));  // MA14 and MA15 come round to the bottom
    } else if (!crtc.byte_mode()) {
        uint16_t wrap_bit = crtc.address_wrap_ma15() ? (ma >> 15) : (ma >> 13);
        p = uint16_t((ma << 1) | (wrap_bit & 1));
    } else {
        p = ma;
    }
    if (!crtc.no_ma13_substitution()) p = uint16_t((p & ~0x2000) | ((row_scan & 1) << 13));
    if (!crtc.no_ma14_substitution()) p = uint16_t((p & ~0x4000) | ((row_scan & 2) << 13));
    return p;
}

void scan_out(const ScanSource& source, Frame& frame) {
    const Crtc& crtc = source.crtc;
    LineRenderer renderer(source);
    int lines = crtc.display_lines();
    int repeat = repeated_lines(crtc);
    frame.width = renderer.width();
    frame.height = (lines + repeat - 1) / repeat;
    frame.rgb.resize(size_t(frame.width) * frame.height * 3);

    if (!source.attribute.video_enabled()) {
        uint32_t rgb = source.dac.rgb(uint8_t(source.attribute.overscan() & source.dac.pel_mask()));
        for (size_t i = 0; i < frame.rgb.size(); i += 3) put_rgb(&frame.rgb[i], rgb);
        return;
    }

    size_t row_bytes = size_t(frame.width) * 3;
    int last_scan = crtc.scan_lines_per_row() - 1;
    uint16_t row_start = source.start_address;
    int row_scan = 0;
    bool second_of_pair = false;
    for (int line = 0; line < lines; ++line) {
        if (line % repeat == 0)
            renderer.render(row_start, row_scan, &frame.rgb[size_t(line / repeat) * row_bytes]);
        if (crtc.double_scan() && !second_of_pair) {
            second_of_pair = true;
            continue;
        }
        second_of_pair = false;
        if (row_scan == last_scan) {
            row_scan = 0;
            row_start = uint16_t(row_start + 2 * crtc.offset());
        } else {
            ++row_scan;
        }
    }
}

}  // namespace pc::vga
