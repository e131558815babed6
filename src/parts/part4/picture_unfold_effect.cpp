#include "parts/part4/picture_unfold_effect.h"

#include <algorithm>

#include "art/part4.h"
#include "runtime/timeline_entry.h"
#include "toolkit/palette.h"
#include "toolkit/rle.h"
#include "toolkit/row_scaler.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

constexpr uint16_t kRows = 200;
constexpr uint16_t kPitch = 320;
constexpr uint16_t kPictureColours = 32;
constexpr int kDarkerCopies = 7;
constexpr uint16_t kEdgeClear = 16;
constexpr int kDeepest = 500;  // the centre line's depth at t = 0, before the 100 added

// Offset of picture row r in the unpacked block.
constexpr uint16_t end_picture_row(uint16_t r) {
    return uint16_t(toolkit::PaletteImage::kPixelOffset + PictureUnfoldEffect::kWidth * r);
}

}  // namespace

PictureUnfoldEffect::PictureUnfoldEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &PictureUnfoldEffect::picture_unfold_init,
                   &PictureUnfoldEffect::picture_unfold_frame),
      blocks_(blocks) {}

// Colours 32k..32k + 31 are the picture's colours at (256 - 32k) / 256, so adding 32k to a
// pixel darkens it to (8 - k) / 8.
void PictureUnfoldEffect::picture_unfold_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::rle_unpack(toolkit::RleStream::of(art::part4::end_picture()), block, 0);
    std::array<uint8_t, kPictureColours * 3> colours;
    for (uint16_t i = 0; i < colours.size(); ++i) colours[i] = block.read8(i);
    toolkit::load_dac_block(m, 0, colours);
    std::array<uint8_t, kPictureColours * 3> darker;
    for (int k = 1; k <= kDarkerCopies; ++k) {
        for (size_t i = 0; i < darker.size(); ++i)
            darker[i] = uint8_t((colours[i] * (256 - 32 * k)) >> 8);
        toolkit::load_dac_block(m, uint8_t(kPictureColours * k), darker);
    }
}

PictureUnfoldEffect::RowSlots PictureUnfoldEffect::row_slots(uint16_t t) {
    RowSlots slots{};
    // From t = 250 on every row lies at depth 100, the flat picture.
    int flattening = 2 * std::min<int>(t, kUnfoldTicks);
    for (int k = 0; k < kSlots; ++k) {
        int z = std::max(kDeepest - flattening - k, 0) + 100;
        int s = kSlots - 1 - (100 * k) / z;
        RowSlot& slot = slots[size_t(s)];
        if (slot.half_width != 0) continue;  // a row nearer the centre line has it
        slot = {uint16_t(9300 / z), uint16_t(kSlots - 1 - k), uint16_t(((z - 100) / 70) * 32)};
    }
    for (int s = 1; s < kSlots; ++s)
        if (slots[size_t(s)].half_width == 0) slots[size_t(s)] = slots[size_t(s - 1)];
    return slots;
}

// 16 black pixels left of the row, then 2w pixels: pixel j the picture pixel at column
// j q + floor(j f / 65536), plus the shade.
void PictureUnfoldEffect::draw_row(pc::Machine& m, uint16_t screen_row, uint16_t picture_row,
                                   const RowSlot& slot) {
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    uint16_t w = slot.half_width;
    uint16_t row = uint16_t(screen_row * kPitch);
    screen.fill(uint16_t(row + 144 - w), kEdgeClear, 0);
    toolkit::ScaleStep step = toolkit::scale_step(kWidth / 2, w);
    toolkit::scale_row_shaded(picture, end_picture_row(picture_row), screen,
                              uint16_t(row + 160 - w), uint16_t(2 * w), step, uint8_t(slot.shade));
}

void PictureUnfoldEffect::copy_flat(pc::Machine& m) {
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    for (uint16_t r = 0; r < kRows; ++r)
        picture.copy_to(end_picture_row(r), screen, uint16_t(r * kPitch + kLeft), kWidth);
}

void PictureUnfoldEffect::picture_unfold_frame(pc::Machine& m, uint16_t t) {
    if (t == runtime::kFinalFrameTick) {
        copy_flat(m);
        return;
    }
    RowSlots slots = row_slots(t);
    for (int s = kSlots - 1; s >= 0; --s)
        if (slots[size_t(s)].half_width > 0)
            draw_row(m, uint16_t(s), slots[size_t(s)].source_row, slots[size_t(s)]);
    for (int s = kSlots - 1; s >= 0; --s)
        if (slots[size_t(s)].half_width > 0)
            draw_row(m, uint16_t(kRows - 1 - s), uint16_t(kRows - 1 - slots[size_t(s)].source_row),
                     slots[size_t(s)]);
}

}  // namespace parts::part4
