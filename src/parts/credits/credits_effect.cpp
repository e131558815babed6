#include "parts/credits/credits_effect.h"

#include <algorithm>
#include <span>

#include "art/credits.h"
#include "parts/credits/scale_row_or.h"
#include "pc/machine.h"
#include "toolkit/fade_to_black.h"
#include "toolkit/fixed_step.h"
#include "toolkit/palette.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/row_table.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::credits {

namespace {

constexpr uint16_t kScreenRows = 200;
constexpr uint16_t kRowBytes = 320;
constexpr uint16_t kClearedRowsAbove = 16;
constexpr toolkit::RowTable kRows(kRowBytes);

constexpr uint16_t text_row_start(uint16_t r) {
    return uint16_t(CreditsEffect::kTextOffset + CreditsEffect::kTextRowBytes * r);
}

void copy_picture_row(pc::Machine& m, toolkit::Segment picture, uint16_t from_row,
                      uint16_t to_row) {
    picture.copy_to(kRows[from_row], toolkit::Segment::of(m, toolkit::kVideoSegment), kRows[to_row],
                    kRowBytes);
}

// The table entry at `index`, or its last entry past the end.
uint16_t entry_at(std::span<const uint16_t> table, size_t index) {
    return table[std::min(index, table.size() - 1)];
}

}  // namespace

CreditsEffect::CreditsEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::init_only_entry_short, &CreditsEffect::credits_init,
                   &CreditsEffect::credits_frame),
      blocks_(blocks) {}

void CreditsEffect::credits_init(pc::Machine& m) {
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment text = toolkit::Segment::of(m, blocks_.shared_block_b());
    toolkit::rle_unpack(toolkit::RleStream::of(art::credits::credits_picture()), picture, 0);
    toolkit::rle_unpack(toolkit::RleStream::of(art::credits::credits_text()), text, kTextOffset);
    const auto& routine = scale_row_or_image();
    for (size_t i = 0; i < routine.size(); ++i) text.write8(uint16_t(i), routine[i]);
    toolkit::set_video_mode(m, 0x13);
    toolkit::load_dac_block(m, 0, art::credits::credits_palette());
}

void CreditsEffect::credits_frame(pc::Machine& m, uint16_t t) {
    if (t < kDropInTicks)
        drop_in_picture(m, t);
    else if (t < kFadeFrom)
        scroll_credits(m, uint16_t(t - kDropInTicks));
    else
        restore_and_fade(m, uint16_t(t - kFadeFrom));
}

// A band of 2(t + 1) rows holds the whole picture squashed: its lower edge runs down 4 rows a
// tick until it meets the bottom at t = 49, then the band grows upward 2 rows a tick. The 16
// rows above it are cleared of the band's last position.
void CreditsEffect::drop_in_picture(pc::Machine& m, uint16_t t) {
    const uint16_t h = uint16_t(2 * (t + 1));
    const uint16_t top = 4 * (t + 1) <= kScreenRows ? h : uint16_t(kScreenRows - h);
    toolkit::wait_retrace(m);
    uint16_t cleared = std::min(top, kClearedRowsAbove);
    toolkit::Segment::of(m, toolkit::kVideoSegment)
        .fill(kRows[top - cleared], uint32_t(cleared) * kRowBytes, 0);

    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    const toolkit::FixedStep step = toolkit::FixedStep::ratio(kScreenRows, h);
    toolkit::FixedPosition source_row;
    for (uint16_t k = 0; k < h; ++k) {
        copy_picture_row(m, picture, source_row.integer, uint16_t(top + k));
        source_row.add(step);
    }
}

// Every row is redrawn on every call, with no retrace wait.
void CreditsEffect::scroll_credits(pc::Machine& m, uint16_t u) {
    if (!picture_shown_) {
        copy_picture(m);
        picture_shown_ = true;
    }
    const std::span<const uint16_t> width = art::credits::row_width();
    const std::span<const uint16_t> phase = art::credits::row_phase();
    const std::span<const uint16_t> script = art::credits::scroll_script();
    for (uint16_t y = 0; y < kScreenRows; ++y) {
        const uint16_t w = std::min<uint16_t>(entry_at(width, y) & 0x7FFE, kScaleRowOrUnits);
        const uint16_t x0 = uint16_t((kRowBytes - w) >> 1);
        const uint16_t r = entry_at(script, size_t(u) + entry_at(phase, y));
        scale_row_or(m, blocks_.shared_block_a(), blocks_.shared_block_b(), text_row_start(r),
                     uint16_t(kRows[y] + x0), w, text_step(kTextRowBytes, w));
    }
}

void CreditsEffect::restore_and_fade(pc::Machine& m, uint16_t v) {
    if (!picture_restored_) {
        copy_picture(m);
        picture_restored_ = true;
    }
    toolkit::fade_to_black(m, toolkit::Palette::from(art::credits::credits_palette()),
                           uint8_t(255 - 2 * v));
}

void CreditsEffect::copy_picture(pc::Machine& m) {
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    for (uint16_t row = 0; row < kScreenRows; ++row) copy_picture_row(m, picture, row, row);
}

}  // namespace parts::credits
