#include "parts/part1/picture_flip_effect.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "parts/part1/work_buffer_copy.h"
#include "pc/machine.h"
#include "toolkit/fixed_step.h"
#include "toolkit/palette.h"
#include "toolkit/retrace.h"
#include "toolkit/row_scaler.h"
#include "toolkit/row_scaler_mirrored.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part1 {

namespace {

constexpr uint16_t kWidth = 320;
constexpr uint16_t kHeight = 200;
constexpr uint16_t kPixelOffset = 0x300;  // flip_picture's rows, past its palette
constexpr int kApproachTicks = PictureFlipEffect::kHoldStart;
constexpr int kRowsClearedBeside = 10;

template <size_t N>
std::array<int16_t, N> sine_table(double amplitude, double half_period, bool folded) {
    std::array<int16_t, N> t{};
    for (size_t i = 0; i < N; ++i) {
        double v = amplitude * std::sin(std::numbers::pi * double(i) / half_period);
        t[i] = int16_t(std::lround(folded ? std::fabs(v) : v));
    }
    return t;
}

// Three arches of 70 ticks, 400 high.
const auto kApproachHops = sine_table<kApproachTicks>(400, 70, true);
const auto kFlipWidths = sine_table<320>(320, 160, false);
const auto kFlipHeights = sine_table<200>(200, 100, false);

struct Corner {
    int16_t x, y;
};

// (X * 600) / D + 160 and ((Y - hop) * 600) / D + 100, truncated toward zero.
Corner project_corner(int16_t x, int16_t y, int16_t hop, int16_t distance) {
    return {int16_t(int32_t(x) * 600 / distance + 160),
            int16_t(int32_t(int16_t(y - hop)) * 600 / distance + 100)};
}

}  // namespace

int16_t PictureFlipEffect::flip_width(uint16_t u) {
    return kFlipWidths[(u + 80u) % 320];
}
int16_t PictureFlipEffect::flip_height(uint16_t u) {
    return kFlipHeights[(u + 50u) % 200];
}

PictureFlipEffect::PictureFlipEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry_reload, &PictureFlipEffect::picture_flip_init,
                   &PictureFlipEffect::picture_flip_frame),
      blocks_(blocks) {}

void PictureFlipEffect::picture_flip_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    pc::Regs r;
    r.ax = 0x1012;  // DAC block from the picture's palette
    r.bx = 0;
    r.cx = 256;
    r.es = blocks_.shared_block_b();
    r.dx = 0;
    m.interrupt(0x10, r);
}

void PictureFlipEffect::picture_flip_frame(pc::Machine& m, uint16_t t) {
    if (t < kHoldStart)
        approach(m, t);
    else if (t < kFlipStart)
        hold(m);
    else
        flip(m, uint16_t(t - kFlipStart));
}

uint16_t PictureFlipEffect::picture_row(uint16_t row) const {
    return uint16_t(kPixelOffset + rows_[row]);
}

void PictureFlipEffect::clear_screen_row(pc::Machine& m, int16_t row) const {
    toolkit::Segment::of(m, toolkit::kVideoSegment).fill(rows_[row], kWidth, 0);
}

// Each frame's picture covers the smaller one before it; only the rows above and below that
// it has left are cleared.
void PictureFlipEffect::approach(pc::Machine& m, uint16_t t) {
    const int16_t hop = kApproachHops[t];
    const int16_t distance = int16_t(14640 - 64 * t);
    toolkit::wait_retrace(m);
    const Corner top_left = project_corner(-320, -200, hop, distance);
    const Corner bottom_right = project_corner(320, 200, hop, distance);

    for (int16_t y = int16_t(top_left.y - kRowsClearedBeside); y < top_left.y; ++y)
        if (y >= 0) clear_screen_row(m, y);

    const uint16_t rows = uint16_t(bottom_right.y - top_left.y + 1);
    const uint16_t width = uint16_t(bottom_right.x - top_left.x);
    const toolkit::FixedStep vertical = toolkit::FixedStep::ratio(kHeight, rows);
    const toolkit::ScaleStep horizontal = toolkit::scale_step(kWidth, width);
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_b());
    toolkit::Segment video = toolkit::Segment::of(m, toolkit::kVideoSegment);
    toolkit::FixedPosition source_row;
    int16_t y = top_left.y;
    for (uint16_t n = 0; n < rows; ++n, y = int16_t(y + 1)) {
        // Rows above the screen are skipped; the projection keeps the rest on it.
        if (uint16_t(y) < kHeight)
            toolkit::scale_row(picture, picture_row(source_row.integer), video,
                               uint16_t(rows_[y] + top_left.x), width, horizontal);
        source_row.add(vertical);
    }

    for (int16_t y2 = int16_t(bottom_right.y + 1);
         y2 <= bottom_right.y + kRowsClearedBeside && y2 < kHeight; ++y2)
        clear_screen_row(m, y2);
}

void PictureFlipEffect::hold(pc::Machine& m) {
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_b());
    toolkit::Segment video = toolkit::Segment::of(m, toolkit::kVideoSegment);
    picture.copy_to(kPixelOffset, video, 0, kWidth * kHeight);
}

void PictureFlipEffect::flip(pc::Machine& m, uint16_t u) {
    const int16_t hs = flip_width(u);
    const int16_t vs = flip_height(u);
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    work.fill(0, kWidth * kHeight, 0);

    if (hs != 0 && vs != 0) {
        const uint16_t w = uint16_t(std::abs(hs));
        const uint16_t h = uint16_t(std::abs(vs));
        const uint16_t first_column = hs > 0 ? 0 : kWidth - 1;
        const toolkit::FixedStep vertical = toolkit::FixedStep::ratio(kHeight, h);
        const toolkit::ScaleStep forward = toolkit::scale_step(kWidth, w);
        const toolkit::MirroredScaleStep mirrored = toolkit::mirrored_scale_step(kWidth, w);
        toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_b());

        uint16_t destination = uint16_t(rows_[100 - (h >> 1)] + 160 - (w >> 1));
        toolkit::FixedPosition source_row{uint16_t(vs > 0 ? 0 : kHeight - 1), 0};
        for (uint16_t n = 0; n < h; ++n) {
            uint16_t source = uint16_t(picture_row(source_row.integer) + first_column);
            if (hs > 0)
                toolkit::scale_row(picture, source, work, destination, w, forward);
            else
                toolkit::scale_row_mirrored(picture, source, work, destination, w, mirrored);
            destination = uint16_t(destination + kWidth);
            if (vs > 0)
                source_row.add(vertical);
            else
                source_row.subtract(vertical);
        }
    }

    toolkit::wait_retrace(m);
    copy_work_buffer(m, blocks_.shared_block_a());
}

}  // namespace parts::part1
