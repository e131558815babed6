#include "parts/part1/parallax_zoom_effect.h"

#include <cmath>
#include <numbers>
#include <span>

#include "art/part1.h"
#include "pc/machine.h"
#include "toolkit/fixed_step.h"
#include "toolkit/palette.h"
#include "toolkit/planar_span.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part1 {

namespace {

constexpr uint8_t kGcSetReset = 0x00;
constexpr uint8_t kGcDataRotate = 0x03;
constexpr uint8_t kGcBitMask = 0x08;

constexpr uint16_t kTileOffset = 0x8000;  // where the packed tile is unpacked first
constexpr uint16_t kTileSize = 128;
constexpr uint16_t kRowBytes = 40;
constexpr uint16_t kVisibleRows = 100;
constexpr uint16_t kPageBytes = 8000;  // 200 rows of 40 bytes
constexpr uint16_t kPageOffsets[] = {0x0000, 0x4000};
constexpr int kHalfWidth = 1000;  // of every layer's window, both ways

// Near layer blue, middle red, far green; colours 8 to 15 the greys under the curtain.
constexpr std::array<uint8_t, 48> kLayerPalette{
    0, 0, 0, 0, 0, 50, 50, 0,  0,  50, 0,  50, 0,  50, 0,  0,  50, 50, 50, 50, 0,  50, 50, 50,
    0, 0, 0, 8, 8, 8,  16, 16, 16, 24, 24, 24, 32, 32, 32, 40, 40, 40, 48, 48, 48, 56, 56, 56};
// The far layer brightest and in front of both others, the middle in front of the near.
constexpr std::array<uint8_t, 24> kGreenSet{0,  0,  0,  2,  10, 5,  5,  20, 10, 5,  20, 10,
                                            10, 40, 20, 10, 40, 20, 10, 40, 20, 10, 40, 20};

const std::array<int16_t, 280> kYPath = [] {
    std::array<int16_t, 280> t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = int16_t(std::lround(1000.0 * std::sin(2.0 * std::numbers::pi * double(i) / 280.0)));
    return t;
}();
const std::array<int16_t, 400> kZoomPath = [] {
    std::array<int16_t, 400> t{};
    for (size_t i = 0; i < t.size(); ++i)
        t[i] =
            int16_t(80 + std::lround(50.0 * std::sin(2.0 * std::numbers::pi * double(i) / 400.0)));
    return t;
}();

// One byte of a layer row: the texels of eight columns from texture_at(u), the leftmost in bit 7.
template <class TextureAt>
uint8_t layer_byte(const uint8_t* columns, TextureAt texture_at) {
    uint8_t bits = 0;
    for (int texel = 0; texel < 8; ++texel)
        bits = uint8_t(bits << 1 | texture_at(columns[texel]) >> 7);
    return bits;
}

void write_graphics(pc::Machine& m, uint8_t index, uint8_t value) {
    m.out16(toolkit::kGraphicsIndex, uint16_t(value << 8 | index));
}

// (c * s) / d with a truncating signed division; the quotient keeps its low word.
int16_t scaled(int16_t c, int16_t s, int16_t d) {
    return int16_t(int32_t(c) * s / d);
}

}  // namespace

ParallaxZoomEffect::ParallaxZoomEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &ParallaxZoomEffect::parallax_zoom_init,
                   &ParallaxZoomEffect::parallax_zoom_frame),
      blocks_(blocks),
      layer_palette_(kLayerPalette) {}

ParallaxZoomEffect::Camera ParallaxZoomEffect::camera(uint16_t t) {
    Camera c;
    c.x = int16_t(t + 2000);
    c.y = int16_t(600 + kYPath[t % kYPath.size()]);
    if (t < 800) {
        c.s = int16_t(160 - kZoomPath[t % kZoomPath.size()]);
    } else {
        uint16_t v = uint16_t(t - 800);
        c.s = int16_t(80 - uint16_t(v - v / 4));
    }
    return c;
}

ParallaxZoomEffect::LayerWindow ParallaxZoomEffect::project_layer_bounds(const Camera& c,
                                                                         int16_t depth) {
    return {scaled(int16_t(-kHalfWidth + c.x), c.s, depth),
            scaled(int16_t(kHalfWidth + c.x), c.s, depth),
            scaled(int16_t(-kHalfWidth + c.y), c.s, depth),
            scaled(int16_t(kHalfWidth + c.y), c.s, depth)};
}

// The 128x128 tile twice side by side and twice one above the other: 256x256 texels filling
// the whole work buffer, so every 8-bit u and v address one.
void ParallaxZoomEffect::build_texture(pc::Machine& m) const {
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    for (uint16_t v = 0; v < kTileSize; ++v)
        for (uint16_t u = 0; u < 256; ++u)
            work.write8(uint16_t(v * 256 + u),
                        work.read8(uint16_t(kTileOffset + v * kTileSize + u % kTileSize)));
    for (uint16_t i = 0; i < 0x8000; ++i) work.write8(uint16_t(0x8000 + i), work.read8(i));
}

void ParallaxZoomEffect::parallax_zoom_init(pc::Machine& m) {
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::rle_unpack(toolkit::RleStream::of(art::part1::parallax_tile()), work, kTileOffset);

    // The BIOS reads the palette register table from memory: it is put where the texture
    // goes, before the texture is built over it.
    for (uint8_t k = 0; k < 16; ++k) work.write8(k, k);
    work.write8(16, 0);  // overscan
    toolkit::set_video_mode(m, 0x0D);
    pc::Regs r;
    r.ax = 0x1002;
    r.es = blocks_.shared_block_a();
    r.dx = 0;
    m.interrupt(0x10, r);
    build_texture(m);

    // One more scan line per row: with the mode's line doubling, four lines per pixel row.
    m.out8(toolkit::kCrtcIndex, toolkit::kCrtcMaxScanLine);
    uint8_t max_scan_line = m.in8(toolkit::kCrtcData);
    m.out8(toolkit::kCrtcData, uint8_t(max_scan_line + 1));

    const std::array<uint8_t, 48> black{};
    toolkit::load_dac_block(m, 0, black);

    toolkit::update_graphics(m, toolkit::kGcMode, 0, 0x03);  // write mode 3
    write_graphics(m, kGcBitMask, 0xFF);
    write_graphics(m, kGcDataRotate, 0);
}

// Plane 3 bytes from..from+count-1 of the draw page all set (down) or all clear.
void ParallaxZoomEffect::write_curtain(pc::Machine& m, uint16_t from, uint16_t count,
                                       bool down) const {
    toolkit::set_map_mask(m, 0x08);
    write_graphics(m, kGcSetReset, down ? 0x08 : 0);
    m.fill_bytes(toolkit::kVideoSegment, from, count, 0xFF);
}

// The first rule that applies; every phase step runs once, in order, one per call.
void ParallaxZoomEffect::palette_and_curtain(pc::Machine& m, uint16_t t) {
    if (t < 64) {
        std::array<uint8_t, 24> faded;
        toolkit::fade_palette(std::span(layer_palette_).first<24>(), uint8_t(4 * t), faded);
        toolkit::load_dac_block(m, 0, faded);
    } else if (phase_ == 0) {
        phase_ = 1;
        toolkit::load_dac_block(m, 0, layer_palette_);
    } else if (t < 200) {
    } else if (t < 400) {
        write_curtain(m, pages_.draw_page, uint16_t((t - 200) * kRowBytes), true);
    } else if (phase_ == 1) {
        phase_ = 2;
        for (uint16_t page : kPageOffsets) write_curtain(m, page, kPageBytes, true);
    } else if (phase_ == 2) {
        phase_ = 3;
        std::copy(kGreenSet.begin(), kGreenSet.end(), layer_palette_.begin());
        toolkit::load_dac_block(m, 0, kGreenSet);
    } else if (t < 540) {
    } else if (t < 700) {
        uint16_t count = uint16_t((t - 500) * kRowBytes);
        write_curtain(m, uint16_t(pages_.draw_page + kPageBytes - count), count, false);
    } else if (phase_ == 3) {
        phase_ = 4;
        for (uint16_t page : kPageOffsets) write_curtain(m, page, kPageBytes, false);
    }
}

// Write mode 3 puts set/reset where a data bit is 1 and the latches where it is 0: with zero
// latches each bit of a written byte becomes that pixel's bit in the enabled planes.
void ParallaxZoomEffect::zero_latches(pc::Machine& m) const {
    write_graphics(m, kGcSetReset, 0);
    toolkit::set_map_mask(m, 0x07);
    m.write8(toolkit::kVideoSegment, pages_.draw_page, 0xFF);
    m.read8(toolkit::kVideoSegment, pages_.draw_page);
    write_graphics(m, kGcSetReset, 0x07);
}

// 100 rows of 40 bytes, each byte 8 texels with the leftmost in bit 7; u and v wrap at 256.
void ParallaxZoomEffect::draw_layer(pc::Machine& m, const LayerWindow& w) const {
    toolkit::Segment texture = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    const toolkit::FixedStep across = toolkit::FixedStep::ratio(uint16_t(w.u_hi - w.u_lo + 1), 320);
    const toolkit::FixedStep down =
        toolkit::FixedStep::ratio(uint16_t(w.v_hi - w.v_lo + 1), kVisibleRows);
    // Every row steps u alike: its texel columns once for the layer.
    std::array<uint8_t, 8 * kRowBytes> columns;
    toolkit::FixedPosition u{uint16_t(w.u_lo), 0};
    for (uint8_t& column : columns) {
        column = uint8_t(u.integer);
        u.add(across);
    }
    // A texture in plain memory is read for free, so a row is made once and shown as often as
    // v stays on it; one that the machine must read is read as the row is written.
    const std::span<const uint8_t> plain = toolkit::segment_ram(m, blocks_.shared_block_a());
    std::array<uint8_t, kRowBytes> row_bytes{};
    int made_from = -1;  // the texture row in row_bytes
    toolkit::FixedPosition v{uint16_t(w.v_lo), 0};
    uint16_t offset = pages_.draw_page;
    for (uint16_t row = 0; row < kVisibleRows; ++row) {
        const uint8_t texture_v = uint8_t(v.integer);
        if (plain.empty()) {
            screen.write_run_reading(texture, offset, kRowBytes, [&](uint32_t i) {
                return layer_byte(&columns[8 * i], [&](uint8_t column) {
                    return texture.read8(uint16_t(texture_v << 8 | column));
                });
            });
        } else {
            if (texture_v != made_from) {
                const uint8_t* texels = plain.data() + size_t(texture_v) * 256;
                for (size_t i = 0; i < kRowBytes; ++i)
                    row_bytes[i] = layer_byte(&columns[8 * i],
                                              [texels](uint8_t column) { return texels[column]; });
                made_from = texture_v;
            }
            m.write_bytes(toolkit::kVideoSegment, offset, row_bytes);
        }
        offset = uint16_t(offset + kRowBytes);
        v.add(down);
    }
}

void ParallaxZoomEffect::parallax_zoom_frame(pc::Machine& m, uint16_t t) {
    pages_.flip_pages();
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, pages_.display_start);
    toolkit::wait_retrace(m);

    palette_and_curtain(m, t);

    const Camera view = camera(t);
    zero_latches(m);
    constexpr uint8_t kLayerPlanes[] = {0x04, 0x02, 0x01};  // far, middle, near
    for (size_t layer = 0; layer < kLayerDepths.size(); ++layer) {
        toolkit::set_map_mask(m, kLayerPlanes[layer]);
        draw_layer(m, project_layer_bounds(view, kLayerDepths[layer]));
    }
}

}  // namespace parts::part1
