#include "parts/part1/bouncing_picture_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/part1.h"
#include "pc/machine.h"
#include "toolkit/fixed_step.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/row_scaler.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part1 {

namespace {

constexpr uint16_t kPictureWidth = 240;
constexpr uint16_t kPictureHeight = 150;
constexpr uint16_t kPixelOffset = 768;  // the unpacked PaletteImage's rows start here
constexpr int kRowsClearedAbove = 32;
constexpr int kRowsClearedBelow = 16;
constexpr uint16_t kColumnsClearedBeside = 16;

using Table = std::array<int16_t, BouncingPictureEffect::kTableEntries>;

// Two damped wobbles over the first two bounces, an undamped one through the third and the
// fall; still while the picture first falls in.
const Table kBounceSquash = [] {
    Table t{};
    for (int s = 250; s < 750; ++s) {
        double j = (s - 250) % 250;
        t[size_t(s)] = int16_t(
            std::lround(-30.0 * (1.0 - j / 250.0) * std::sin(2.0 * std::numbers::pi * j / 166.0)));
    }
    for (int s = 750; s < BouncingPictureEffect::kTableEntries; ++s)
        t[size_t(s)] =
            int16_t(std::lround(-30.0 * std::sin(2.0 * std::numbers::pi * (s - 750) / 160.0)));
    return t;
}();

const std::array<uint16_t, BouncingPictureEffect::kProfileEntries> kBulgeProfile = [] {
    std::array<uint16_t, BouncingPictureEffect::kProfileEntries> t{};
    for (int k = 0; k < BouncingPictureEffect::kProfileEntries; ++k)
        t[size_t(k)] = uint16_t(std::lround(255.0 * std::sin(std::numbers::pi * k / 1000.0)));
    return t;
}();

uint16_t source_row_offset(uint16_t row) {
    return uint16_t(kPixelOffset + kPictureWidth * row);
}

}  // namespace

int16_t BouncingPictureEffect::bounce_squash(int s) {
    return kBounceSquash[size_t(s)];
}
uint16_t BouncingPictureEffect::bulge_profile(int k) {
    return kBulgeProfile[size_t(k)];
}

BouncingPictureEffect::BouncingPictureEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry,
                   &BouncingPictureEffect::bouncing_picture_init,
                   &BouncingPictureEffect::bouncing_picture_frame),
      blocks_(blocks) {}

void BouncingPictureEffect::bouncing_picture_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::rle_unpack(toolkit::RleStream::of(art::part1::bounce_picture()), work, 0);
    pc::Regs r;
    r.ax = 0x1012;  // DAC block from the unpacked palette
    r.bx = 0;
    r.cx = 256;
    r.es = blocks_.shared_block_a();
    r.dx = 0;
    m.interrupt(0x10, r);
}

void BouncingPictureEffect::clear_row(pc::Machine& m, int16_t row) const {
    if (uint16_t(row) >= toolkit::RowTable::kRows) return;  // negative rows too
    toolkit::Segment::of(m, toolkit::kVideoSegment).fill(screen_rows_[row], 320, 0);
}

// The row's clears reach 16 pixels past each end, into the rows beside it when the bulge is
// wide; the offsets wrap within the video segment as the 16-bit registers do.
void BouncingPictureEffect::draw_row(pc::Machine& m, int16_t row, uint16_t source_row,
                                     int8_t bulge) const {
    toolkit::Segment video = toolkit::Segment::of(m, toolkit::kVideoSegment);
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    uint16_t line = screen_rows_[row];
    uint16_t w = uint16_t(kPictureWidth + 2 * bulge);
    video.fill(uint16_t(line + 24 - bulge), kColumnsClearedBeside, 0);
    uint16_t end =
        toolkit::scale_row(work, source_row_offset(source_row), video, uint16_t(line + 40 - bulge),
                           w, toolkit::scale_step(kPictureWidth, w));
    video.fill(end, kColumnsClearedBeside, 0);
}

void BouncingPictureEffect::bouncing_picture_frame(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    std::span<const int16_t> centre = art::part1::bounce_centre();
    // Past the window the last entries hold: the picture has fallen out.
    size_t s = std::min<size_t>(size_t(t) * 2, std::min<size_t>(kTableEntries, centre.size()) - 1);
    int16_t squash = kBounceSquash[s];
    uint16_t h = uint16_t(kPictureHeight + squash);
    int16_t b = int16_t(-squash);
    int16_t top = int16_t(centre[s] - (h >> 1) - 8);

    const toolkit::FixedStep profile_step = toolkit::FixedStep::ratio(kProfileEntries, h);
    const toolkit::FixedStep source_step = toolkit::FixedStep::ratio(kPictureHeight, h);
    toolkit::FixedPosition profile, source_row;

    for (int i = 0; i < kRowsClearedAbove; ++i) clear_row(m, int16_t(top + i));
    int16_t row = int16_t(top + kRowsClearedAbove);
    for (uint16_t n = 0; n < h; ++n, row = int16_t(row + 1)) {
        // Bits 8 to 15 of the signed product.
        int8_t bulge = int8_t(uint16_t(b * int16_t(kBulgeProfile[profile.integer])) >> 8);
        if (uint16_t(row) < toolkit::RowTable::kRows) draw_row(m, row, source_row.integer, bulge);
        source_row.add(source_step);
        profile.add(profile_step);
    }
    for (int i = 0; i < kRowsClearedBelow; ++i) clear_row(m, int16_t(row + i));
}

}  // namespace parts::part1
