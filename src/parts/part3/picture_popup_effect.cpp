#include "parts/part3/picture_popup_effect.h"

#include <algorithm>
#include <cmath>

#include "art/part3.h"
#include "pc/machine.h"
#include "runtime/timeline_entry.h"
#include "toolkit/fixed_step.h"
#include "toolkit/pbm_reader.h"
#include "toolkit/retrace.h"
#include "toolkit/segment.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part3 {

namespace {

constexpr uint16_t kScreenRows = 200;
constexpr uint16_t kRowBytes = 320;
constexpr uint16_t kLineClearBytes = 320;
constexpr uint16_t kStretchClearBytes = 4 * kRowBytes;

const std::array<int16_t, 181>& arc_table() {
    static const std::array<int16_t, 181> table = [] {
        std::array<int16_t, 181> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = int16_t(std::lround(200.0 * std::sin(double(i) * M_PI / 180.0)));
        return t;
    }();
    return table;
}

void clear_video(pc::Machine& m, uint16_t offset, uint16_t count) {
    m.fill_bytes(toolkit::kVideoSegment, offset, count, 0);
}

}  // namespace

PicturePopupEffect::PicturePopupEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &PicturePopupEffect::picture_popup_init,
                   &PicturePopupEffect::picture_popup_frame),
      blocks_(blocks) {}

int16_t PicturePopupEffect::popup_arc(uint16_t i) {
    return arc_table()[std::min<size_t>(i, arc_table().size() - 1)];
}

void PicturePopupEffect::picture_popup_init(pc::Machine& m) {
    picture_segment_ = blocks_.shared_block_a();
    toolkit::set_video_mode(m, 0x13);
    toolkit::load_pbm_picture(m, art::part3::popup_picture(),
                              toolkit::Segment::of(m, picture_segment_));
}

void PicturePopupEffect::picture_popup_frame(pc::Machine& m, uint16_t t) {
    if (t == runtime::kFinalFrameTick) {
        picture_popup_stretch(m, kFinishedLines);
        return;
    }
    // Past the window (an overtaken one) the arc would run off its table and the lines off the
    // screen: show the finished picture of the window's last tick instead.
    t = std::min(t, kLastTick);
    if (t < kLineTicks) {
        picture_popup_line(m, t);
        return;
    }
    picture_popup_stretch(m, uint16_t(2 * (t - kLineTicks) + 1));
}

void PicturePopupEffect::picture_popup_line(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    clear_video(m, previous_line_, kLineClearBytes);
    uint16_t row = uint16_t(kScreenRows - popup_arc(uint16_t(2 * t)));
    uint16_t position = uint16_t(row * kRowBytes + kPictureX);
    copy_picture_row(m, 0, position);
    previous_line_ = position;
}

void PicturePopupEffect::picture_popup_stretch(pc::Machine& m, uint16_t n) {
    uint16_t top = uint16_t(kScreenRows - popup_arc(n));
    uint16_t lines = uint16_t(2 * n);
    toolkit::FixedStep step = toolkit::FixedStep::ratio(kScreenRows, lines);
    toolkit::FixedPosition source{uint16_t(-(kScreenRows / lines)), 0};
    uint16_t line = uint16_t(top * kRowBytes + kPictureX);
    for (uint16_t i = 0; i < lines; ++i) {
        source.add(step);
        copy_picture_row(m, source.integer, line);
        line = uint16_t(line + kRowBytes);
    }
    clear_video(m, line, kStretchClearBytes);
}

void PicturePopupEffect::copy_picture_row(pc::Machine& m, uint16_t row, uint16_t video_offset) {
    toolkit::Segment::of(m, picture_segment_)
        .copy_to(uint16_t(row * kPictureWidth), toolkit::Segment::of(m, toolkit::kVideoSegment),
                 video_offset, kPictureWidth);
}

}  // namespace parts::part3
