#include "parts/part2/vertical_unfold_effect.h"

#include <algorithm>
#include <stdexcept>

#include "art/part2_art.h"
#include "pc/machine.h"
#include "runtime/timeline_entry.h"
#include "toolkit/palette.h"
#include "toolkit/planar_span.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part2 {

namespace {

using toolkit::kVideoSegment;

constexpr uint16_t kPixelsOffset = 0x300;  // the rows follow the Palette in the block
constexpr uint16_t kSourceRowBytes = 180;
constexpr uint16_t kHalfRows = 200;
constexpr uint16_t kScreenRowBytes = 80;
constexpr uint16_t kScreenBytes = 32000;  // 400 rows of 80 bytes
constexpr uint8_t kFourHundredLines = 0x40;
constexpr uint8_t kWriteMode1 = 0x01;

// One byte through the latches: the read loads all four planes, the write stores them.
void latch_copy(pc::Machine& m, uint16_t from, uint16_t to) {
    m.read8(kVideoSegment, from);
    m.write8(kVideoSegment, to, 0);
}

}  // namespace

VerticalUnfoldEffect::VerticalUnfoldEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &VerticalUnfoldEffect::vertical_unfold_init,
                   &VerticalUnfoldEffect::vertical_unfold_frame),
      blocks_(blocks),
      block1_(art::part2::unfold_picture_block1()),
      block2_(art::part2::unfold_picture_block2()),
      height_table_(art::part2::unfold_height_table()),
      brightness_table_(art::part2::unfold_brightness_table()) {
    if (height_table_.size() < kFrames || brightness_table_.size() < kFrames)
        throw std::invalid_argument("unfold tables shorter than the window");
}

void VerticalUnfoldEffect::vertical_unfold_init(pc::Machine& m) {
    toolkit::set_unchained_mode(m);
    const std::array<uint8_t, toolkit::Palette::kBytes> black{};
    toolkit::load_dac_block(m, 0, black);
    m.out16(toolkit::kCrtcIndex, uint16_t(kFourHundredLines << 8 | toolkit::kCrtcMaxScanLine));
    // The lower half first, so that the upper half's Palette is what stays in the block.
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::rle_unpack(toolkit::RleStream::of(block2_), block, kPixelsOffset);
    split_to_planes(m, kLowerHalfOffset);
    toolkit::rle_unpack(toolkit::RleStream::of(block1_), block, 0);
    split_to_planes(m, kPictureOffset);
    toolkit::set_map_mask(m, 0x0F);
    toolkit::update_graphics(m, toolkit::kGcMode, 0x03, kWriteMode1);
}

void VerticalUnfoldEffect::split_to_planes(pc::Machine& m, uint16_t destination) {
    for (uint8_t plane = 0; plane < 4; ++plane) {
        toolkit::set_map_mask(m, uint8_t(1 << plane));
        copy_plane_rows(m, uint16_t(kPixelsOffset + plane), destination);
    }
}

void VerticalUnfoldEffect::copy_plane_rows(pc::Machine& m, uint16_t source, uint16_t destination) {
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, kVideoSegment);
    for (uint16_t row = 0; row < kHalfRows; ++row) {
        const uint16_t from = uint16_t(source + row * kSourceRowBytes);
        screen.write_run_reading(
            block, uint16_t(destination + row * kScreenRowBytes), kPictureRowBytes,
            [&](uint32_t byte) { return block.read8(uint16_t(from + 4 * byte)); });
    }
}

void VerticalUnfoldEffect::vertical_unfold_frame(pc::Machine& m, uint16_t local_tick) {
    if (local_tick == runtime::kFinalFrameTick) {
        draw_final_frame(m);
        return;
    }
    if (local_tick == 0) return;  // the screen stays black
    // Past the window (the clock has overtaken it) the tables end: show their last frame.
    uint16_t t = std::min<uint16_t>(local_tick, kFrames - 1);
    uint16_t half_height = height_table_[t];
    toolkit::wait_retrace(m);
    load_faded_palette(m, brightness_table_[t]);
    draw_band(m, half_height);
}

void VerticalUnfoldEffect::draw_final_frame(pc::Machine& m) {
    // Ascending, so the last 17 bytes land on source bytes already read.
    for (uint16_t i = 0; i < kScreenBytes; ++i)
        latch_copy(m, uint16_t(kPictureOffset + i), uint16_t(kScreenColumnByte + i));
    // The exact palette, from the Palette the set-up left at the start of the block.
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    std::array<uint8_t, toolkit::Palette::kBytes> palette{};
    for (uint16_t j = 0; j < palette.size(); ++j) palette[j] = block.read8(j);
    toolkit::load_dac_block(m, 0, palette);
}

void VerticalUnfoldEffect::load_faded_palette(pc::Machine& m, uint16_t brightness) {
    toolkit::Segment source = toolkit::Segment::of(m, blocks_.shared_block_a());
    std::array<uint8_t, toolkit::Palette::kBytes> dac{};
    for (uint16_t j = 0; j < dac.size(); ++j) dac[j] = uint8_t((source.read8(j) * brightness) >> 8);
    toolkit::load_dac_block(m, 0, dac);
}

void VerticalUnfoldEffect::draw_band(pc::Machine& m, uint16_t half_height) {
    // The whole picture squeezed into 2h rows: a 16.16 step of 200 / h through its rows.
    uint16_t step_integer = uint16_t(kHalfRows / half_height);
    uint16_t step_fraction = uint16_t((uint32_t(kHalfRows % half_height) << 16) / half_height);
    uint16_t s = 0;
    fraction_accumulator_ = 0;
    uint16_t row = uint16_t(kHalfRows - half_height);
    for (uint16_t n = 0; n < 2 * half_height; ++n, ++row) {
        uint16_t from = unfold_row(s), to = uint16_t(row * kScreenRowBytes + kScreenColumnByte);
        for (uint16_t byte = 0; byte < kPictureRowBytes; ++byte)
            latch_copy(m, uint16_t(from + byte), uint16_t(to + byte));
        uint32_t sum = uint32_t(fraction_accumulator_) + step_fraction;
        fraction_accumulator_ = uint16_t(sum);
        s = uint16_t(s + step_integer + (sum >> 16));
    }
}

}  // namespace parts::part2
