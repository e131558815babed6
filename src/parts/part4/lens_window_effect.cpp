#include "parts/part4/lens_window_effect.h"

#include <algorithm>
#include <utility>

#include "art/part4.h"
#include "toolkit/fixed_step.h"
#include "toolkit/palette.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/rotation.h"
#include "toolkit/row_scaler.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part4 {

namespace {

constexpr uint16_t kPixels = toolkit::PaletteImage::kPixelOffset;  // 300h
constexpr uint16_t kRows = 200;
constexpr uint16_t kRowBytes = 320;
constexpr uint16_t kScreenBytes = 64000;
constexpr int16_t kEdgeX = -320, kEdgeTop = -200, kEdgeBottom = 200;
constexpr int16_t kFocal = 600;
constexpr int kClearedRows = 8;
constexpr uint16_t kWipeStart = 157;  // from this phase of a routine's 256 ticks the next wipes in
constexpr uint16_t kPathEntries = 128;

// A 16.16 position stepped by a patched add/adc or sub/sbb pair.
struct SteppedPosition {
    toolkit::FixedPosition position;
    toolkit::FixedStep step;
    bool down = false;

    static SteppedPosition at(uint16_t integer) { return {{integer, 0}, {}, false}; }
    void set_step(uint16_t distance, uint16_t count) {
        step = toolkit::FixedStep::ratio(distance, count);
    }
    void advance() {
        if (down)
            position.subtract(step);
        else
            position.add(step);
    }
    uint16_t integer() const { return position.integer; }
};

// Y' = 2 hi(Y cos) and Z' = 2 hi(Y sin): rotate_x with Z taken as 0.
std::pair<int16_t, int16_t> rotate_edge(int16_t y, toolkit::SinCos angle) {
    return {toolkit::doubled_sum(toolkit::mul_high(y, angle.cos), 0),
            toolkit::doubled_sum(toolkit::mul_high(y, angle.sin), 0)};
}

}  // namespace

LensWindowEffect::LensWindowEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &LensWindowEffect::lens_window_init,
                   &LensWindowEffect::lens_window_frame),
      blocks_(blocks),
      window_routines_{{
          {WindowRoutine::Kind::copy, {}},
          {WindowRoutine::Kind::remap, art::part4::remap_fold()},
          {WindowRoutine::Kind::remap, art::part4::remap_pinch()},
          {WindowRoutine::Kind::remap, art::part4::remap_jitter()},
          {WindowRoutine::Kind::remap, art::part4::remap_swirl()},
          {WindowRoutine::Kind::remap, art::part4::remap_wave()},
          {WindowRoutine::Kind::restore, {}},
      }} {}

WindowSurfaces LensWindowEffect::surfaces(pc::Machine& m) const {
    return {toolkit::Segment::of(m, blocks_.shared_block_a()),
            toolkit::Segment::of(m, blocks_.shared_block_b()),
            toolkit::Segment::of(m, toolkit::kVideoSegment)};
}

void LensWindowEffect::lens_window_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    std::array<uint8_t, toolkit::Palette::kBytes> palette;
    for (uint16_t i = 0; i < palette.size(); ++i) palette[i] = picture.read8(i);
    toolkit::load_dac_block(m, 0, palette);
}

void LensWindowEffect::lens_window_frame(pc::Machine& m, uint16_t t) {
    if (t < kFlipInEnd)
        flip_in(m, t);
    else if (t < kCloseEnd) {
        toolkit::wait_retrace(m);
        close_frame(m, uint16_t(t - kFlipInEnd));
    } else if (t < kScrollEnd)
        scroll_window(m, t);
    else if (t < kRoutinesEnd)
        window_routines_frame(m, t);
    else
        closing_frame(m, t);
}

LensWindowEffect::Edge LensWindowEffect::flip_edge(uint16_t t) const {
    uint16_t tt = std::min(t, kLastTurn);
    int16_t distance = int16_t(12720 - 32 * (tt + 1));
    toolkit::SinCos angle = sine_.angle(uint16_t(2 * ((tt + 1) % 180)));
    auto [top_y, top_z] = rotate_edge(kEdgeTop, angle);
    auto [bottom_y, bottom_z] = rotate_edge(kEdgeBottom, angle);
    int16_t top_d = int16_t(top_z + distance), bottom_d = int16_t(bottom_z + distance);
    return {toolkit::project_coordinate(kEdgeX, kFocal, top_d, 160),
            toolkit::project_coordinate(top_y, kFocal, top_d, 100),
            toolkit::project_coordinate(kEdgeX, kFocal, bottom_d, 160),
            toolkit::project_coordinate(bottom_y, kFocal, bottom_d, 100)};
}

// Rows whose index, taken unsigned, is 200 or more are skipped.
void LensWindowEffect::clear_rows(pc::Machine& m, int16_t first, int count) {
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    for (int i = 0; i < count; ++i) {
        uint16_t row = uint16_t(first + i);
        if (row < kRows) screen.fill(row_table_[row], kRowBytes, 0);
    }
}

// Each screen row shows one whole source row stretched between x_left and 319 - x_left, the
// edges moving linearly from the top row to the bottom row; a picture turned past its edge
// is drawn from source row 199 upward.
void LensWindowEffect::flip_in(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    Edge e = flip_edge(t);
    SteppedPosition source = SteppedPosition::at(0);
    if (e.y1 < e.y0) {
        source = SteppedPosition::at(kRows - 1);
        std::swap(e.x0, e.x1);
        std::swap(e.y0, e.y1);
        source.down = true;
    }
    uint16_t rows = uint16_t(e.y1 - e.y0 + 1);
    source.set_step(kRows, rows);
    clear_rows(m, int16_t(e.y0 - kClearedRows), kClearedRows);
    SteppedPosition x_left = SteppedPosition::at(uint16_t(e.x0));
    x_left.set_step(uint16_t(e.x1 < e.x0 ? e.x0 - e.x1 : e.x1 - e.x0), rows);
    x_left.down = e.x1 < e.x0;

    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    for (int16_t y = e.y0; y <= e.y1; ++y) {
        uint16_t w = uint16_t(kRowBytes - 2 * x_left.integer());
        uint16_t from = uint16_t(kPixels + uint16_t(source.integer() * kRowBytes));
        uint16_t to = uint16_t(uint16_t(y * kRowBytes) + x_left.integer());
        toolkit::scale_row(picture, from, screen, to, w, toolkit::scale_step(kRowBytes, w));
        x_left.advance();
        source.advance();
    }
    clear_rows(m, int16_t(e.y1 + 1), kClearedRows);
}

uint16_t LensWindowEffect::close_frame_half_strip(uint16_t n) {
    return uint16_t(uint8_t(uint16_t(n * 564) >> 8) >> 1);
}

// Copies frame_picture to the same places on the screen: n rows at the top and the bottom,
// and 2k pixels at both ends of each row between them.
void LensWindowEffect::close_frame(pc::Machine& m, uint16_t n) {
    WindowSurfaces s = surfaces(m);
    auto copy = [&](uint16_t at, uint16_t count) { s.frame.copy_to(at, s.screen, at, count); };
    for (uint16_t r = 0; r < n; ++r) copy(row_table_[r], kRowBytes);
    for (uint16_t r = uint16_t(kRows - n); r < kRows; ++r) copy(row_table_[r], kRowBytes);
    uint16_t strip = uint16_t(2 * close_frame_half_strip(n));
    uint8_t between = uint8_t(kRows - 2 * n);
    for (uint16_t i = 0, r = n; i < between; ++i, ++r) {
        copy(row_table_[r], strip);
        copy(uint16_t(row_table_[r] + kRowBytes - strip), strip);
    }
}

// The window shows the landscape under it, then the content moves up a row a tick.
void LensWindowEffect::scroll_window(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    if (!frame_closed_) {
        close_frame(m, kCloseEnd - kFlipInEnd);
        frame_closed_ = true;
    }
    WindowSurfaces s = surfaces(m);
    uint16_t source = uint16_t(kPixels + (t - kFlipInEnd) * kRowBytes + 110);
    copy_window(s, source, kWindowOffset, kWindowRows);
}

// Routine i alone for 157 ticks, then routine i + 1 rising from the window's bottom over 99.
void LensWindowEffect::window_routines_frame(pc::Machine& m, uint16_t t) {
    uint16_t s = uint16_t(t - kCloseEnd);
    uint16_t i = s / 256, f = s % 256;
    toolkit::wait_retrace(m);
    WindowSurfaces surf = surfaces(m);
    uint16_t source = uint16_t(kPixels + art::part4::window_path()[(s - 50) % kPathEntries]);
    uint16_t destination = kWindowOffset;
    if (f < kWipeStart) {
        run_window_routine(window_routines_[i], surf, source, destination, kWindowRows);
        return;
    }
    destination =
        run_window_routine(window_routines_[i], surf, source, destination, uint16_t(256 - f));
    run_window_routine(window_routines_[i + 1], surf, source, destination, uint16_t(f - 156));
}

uint8_t LensWindowEffect::fade_factor(uint16_t t) {
    if (t > kFadeEnd) return 0;  // an overtaken window stays black
    return uint8_t((kFadeEnd - t) * 4);
}

void LensWindowEffect::closing_frame(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    WindowSurfaces s = surfaces(m);
    if (!frame_copied_) {
        s.frame.copy_to(0, s.screen, 0, kScreenBytes);
        frame_copied_ = true;
    }
    if (t < kFadeStart) {
        toolkit::wait_retrace_end(m);
        return;
    }
    std::array<uint8_t, toolkit::Palette::kBytes> faded;
    uint8_t f = fade_factor(t);
    for (uint16_t i = 0; i < faded.size(); ++i)
        faded[i] = toolkit::fade_value(s.picture.read8(i), f);
    toolkit::load_dac_block(m, 0, faded);
}

}  // namespace parts::part4
