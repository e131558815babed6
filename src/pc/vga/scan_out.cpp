#include "pc/vga/scan_out.h"

#include <array>
#include <bit>
#include <cstring>

#include "pc/vga/attribute_controller.h"
#include "pc/vga/crtc.h"
#include "pc/vga/dac.h"
#include "pc/vga/graphics_controller.h"
#include "pc/vga/memory_pipeline.h"

namespace pc::vga {

namespace {

static_assert(std::endian::native == std::endian::little, "a pixel is stored red first");

// A colour as one 32-bit store lays it down: red, green, blue, and a fourth byte that the next
// pixel's store overwrites.
using StoredColour = uint32_t;
using ColourTable = std::array<StoredColour, 256>;

StoredColour stored(uint32_t rgb) {
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// Every pixel but a row's last is stored four bytes wide; the last must not reach past the row,
// which may end the frame.
void put_wide(uint8_t* out, StoredColour c) {
    std::memcpy(out, &c, 4);
}
void put_exact(uint8_t* out, StoredColour c) {
    out[0] = uint8_t(c);
    out[1] = uint8_t(c >> 8);
    out[2] = uint8_t(c >> 16);
}

// Lines that only repeat the line above: a row of several scan lines, or double scanning, as
// long as the row scan counter is not substituted into the address.
int repeated_lines(const Crtc& crtc) {
    if (!crtc.no_ma13_substitution() || !crtc.no_ma14_substitution()) return 1;
    return crtc.scan_lines_per_row() * (crtc.double_scan() ? 2 : 1);
}

// Final colour of each pixel value after the attribute path and the pel mask.
ColourTable byte_colours(const AttributeController& ac, const Dac& dac) {
    ColourTable t;
    for (int p = 0; p < 256; ++p)
        t[p] = stored(dac.rgb(uint8_t(ac.byte_index(uint8_t(p)) & dac.pel_mask())));
    return t;
}

ColourTable planar_colours(const AttributeController& ac, const Dac& dac) {
    ColourTable t{};
    for (int c = 0; c < 16; ++c)
        t[c] = stored(dac.rgb(uint8_t(ac.planar_index(uint8_t(c)) & dac.pel_mask())));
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

// Character words of one row, in display order.
struct StridedWords {  // consecutive addresses: every `stride` bytes of the planes
    const uint8_t* first;
    size_t stride;
    uint32_t operator[](int ch) const {
        uint32_t w;
        std::memcpy(&w, first + size_t(ch) * stride, 4);
        return w;
    }
};
struct FetchedWords {  // addresses worked out one character at a time
    const uint32_t* words;
    uint32_t operator[](int ch) const { return words[ch]; }
};

// Four 8-bit pixels a character, plane 0 leftmost.
template <typename Words>
void expand_bytes(const Words& words, int chars, const ColourTable& colours, uint8_t* out) {
    for (int ch = 0; ch < chars; ++ch, out += 12) {
        uint32_t w = words[ch];
        put_wide(out, colours[w & 0xFF]);
        put_wide(out + 3, colours[(w >> 8) & 0xFF]);
        put_wide(out + 6, colours[(w >> 16) & 0xFF]);
        if (ch + 1 < chars)
            put_wide(out + 9, colours[w >> 24]);
        else
            put_exact(out + 9, colours[w >> 24]);
    }
}

// Two neighbouring 4-bit pixels (the left one in the low nibble) as one 64-bit store lays them
// down: six bytes and two that the next store overwrites.
using PairTable = std::array<uint64_t, 256>;

PairTable pair_colours(const ColourTable& colours) {
    PairTable t;
    for (int v = 0; v < 256; ++v) t[v] = colours[v & 0x0F] | uint64_t(colours[v >> 4]) << 24;
    return t;
}

// Eight 4-bit pixels a character, one bit from each plane, bit 7 leftmost.
template <typename Words>
void expand_planar(const Words& words, int chars, const PairTable& pairs, uint8_t* out) {
    for (int ch = 0; ch < chars; ++ch, out += 24) {
        uint32_t w = words[ch];
        // Eight 4-bit colours, leftmost pixel in the low nibble.
        uint32_t nibbles = kSpread[w & 0xFF] | kSpread[(w >> 8) & 0xFF] << 1 |
                           kSpread[(w >> 16) & 0xFF] << 2 | kSpread[w >> 24] << 3;
        std::memcpy(out, &pairs[nibbles & 0xFF], 8);
        std::memcpy(out + 6, &pairs[(nibbles >> 8) & 0xFF], 8);
        std::memcpy(out + 12, &pairs[(nibbles >> 16) & 0xFF], 8);
        std::memcpy(out + 18, &pairs[nibbles >> 24], ch + 1 < chars ? 8 : 6);
    }
}

// One frame's row layout, decided once from the registers.
class RowRenderer {
  public:
    explicit RowRenderer(const ScanSource& s)
        : planes_(s.memory.words()),
          crtc_(s.crtc),
          chars_(s.crtc.display_chars()),
          ma_shift_(s.crtc.count_by_4()   ? 2
                    : s.crtc.count_by_2() ? 1
                                          : 0),
          stride_(s.crtc.doubleword_mode() ? 16
                  : !s.crtc.byte_mode()    ? 8
                                           : 4),
          strided_(ma_shift_ == 0 && s.crtc.no_ma13_substitution() &&
                   s.crtc.no_ma14_substitution()),
          shift_256_(s.graphics.shift_256()),
          colours_(shift_256_ ? byte_colours(s.attribute, s.dac)
                              : planar_colours(s.attribute, s.dac)),
          pairs_(shift_256_ ? PairTable{} : pair_colours(colours_)) {}

    int width() const { return chars_ * (shift_256_ ? 4 : 8); }

    void render(uint16_t row_start, int row_scan, uint8_t* out) const {
        // Without counting by 2 or 4 and without row scan substitution, the plane offset of
        // consecutive addresses steps evenly as long as MA13-15 stay the same along the row.
        uint32_t last = uint32_t(row_start) + uint32_t(chars_ - 1);
        if (strided_ && (row_start & 0xE000) == (last & 0xE000)) {
            StridedWords words{planes_ + size_t(display_offset(crtc_, row_start, row_scan)) * 4,
                               stride_};
            expand(words, out);
            return;
        }
        std::array<uint32_t, 256> fetched;
        for (int ch = 0; ch < chars_; ++ch) {
            uint16_t p = display_offset(crtc_, uint16_t(row_start + (ch >> ma_shift_)), row_scan);
            std::memcpy(&fetched[ch], planes_ + size_t(p) * 4, 4);
        }
        expand(FetchedWords{fetched.data()}, out);
    }

  private:
    template <typename Words>
    void expand(const Words& words, uint8_t* out) const {
        if (shift_256_)
            expand_bytes(words, chars_, colours_, out);
        else
            expand_planar(words, chars_, pairs_, out);
    }

    const uint8_t* planes_;
    const Crtc& crtc_;
    int chars_;
    int ma_shift_;
    size_t stride_;
    bool strided_;
    bool shift_256_;
    ColourTable colours_;
    PairTable pairs_;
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
    RowRenderer renderer(source);
    int lines = crtc.display_lines();
    int repeat = repeated_lines(crtc);
    frame.width = renderer.width();
    frame.height = (lines + repeat - 1) / repeat;
    frame.rgb.resize(size_t(frame.width) * frame.height * 3);

    if (!source.attribute.video_enabled()) {
        StoredColour c =
            stored(source.dac.rgb(uint8_t(source.attribute.overscan() & source.dac.pel_mask())));
        for (size_t i = 0; i < frame.rgb.size(); i += 3) put_exact(&frame.rgb[i], c);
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
