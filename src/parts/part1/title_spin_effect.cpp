#include "parts/part1/title_spin_effect.h"

#include "art/part1.h"
#include "parts/part1/work_buffer_copy.h"
#include "pc/machine.h"
#include "toolkit/palette.h"
#include "toolkit/planar_pages.h"
#include "toolkit/retrace.h"
#include "toolkit/rotation.h"
#include "toolkit/sine_table.h"
#include "toolkit/textured_triangle.h"
#include "toolkit/vga_ports.h"

namespace parts::part1 {

namespace {

constexpr uint8_t kBackground = 255;
constexpr uint32_t kFrameBytes = 64000;
constexpr int kCorners = 4;
// The quad in texture units before the scale, corner 0 top left, then clockwise on screen.
constexpr std::array<int16_t, kCorners> kQuadX{-1000, 1000, 1000, -1000};
constexpr std::array<int16_t, kCorners> kQuadY{-400, -400, 400, 400};
constexpr std::array<int16_t, kCorners> kTextureU{0, 199, 199, 0};
constexpr std::array<int16_t, kCorners> kTextureV{0, 0, 79, 79};
constexpr int32_t kScaleDivisor = 3600;
constexpr int16_t kCentreX = 160, kCentreY = 100;
constexpr uint16_t kLastSpinStep = 350;  // s = 2t; the spin ends at t = 175
constexpr uint16_t kScrollStartStep = 400;
constexpr uint16_t kScrollUnitsPerStep = 320;  // 2 steps a tick: 8 rows a tick in mode 13h
constexpr int kPictureLeft = 60, kPictureTop = 60;

const toolkit::SineTable kSine;

toolkit::TexturedVertex textured(const std::array<toolkit::ScreenVertex, kCorners>& corners,
                                 int k) {
    return {corners[size_t(k)].x, corners[size_t(k)].y, kTextureU[size_t(k)], kTextureV[size_t(k)]};
}

}  // namespace

TitleSpinEffect::TitleSpinEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry_reload, &TitleSpinEffect::title_spin_init,
                   &TitleSpinEffect::title_spin_frame),
      blocks_(blocks) {}

void TitleSpinEffect::title_spin_init(pc::Machine& m) {
    for (int v = 0; v < kTextureRows; ++v) texture_rows_[size_t(v)] = uint16_t(kTextureWidth * v);
    toolkit::load_dac_block(m, 0, art::part1::title_palette().first(toolkit::Palette::kBytes));
}

void TitleSpinEffect::title_spin_frame(pc::Machine& m, uint16_t t) {
    uint16_t s = uint16_t(2 * t);
    if (s > kLastSpinStep) {
        end_phase(m, s);
        return;
    }
    spin_frame(m, t);
}

std::array<toolkit::ScreenVertex, kCorners> TitleSpinEffect::spin_corners(uint16_t t) {
    uint16_t z = uint16_t(2 * t + 10);  // the scale numerator, 10 to 360
    std::array<int16_t, kCorners> x = kQuadX, y = kQuadY, unused{};
    uint16_t angle = uint16_t(2 * (z % 180));
    toolkit::rotate_z({x, y, unused}, kCorners, kSine.angle(angle));
    std::array<toolkit::ScreenVertex, kCorners> corners{};
    for (size_t k = 0; k < kCorners; ++k)
        corners[k] = {int16_t(int32_t(x[k]) * z / kScaleDivisor + kCentreX),
                      int16_t(int32_t(y[k]) * z / kScaleDivisor + kCentreY)};
    return corners;
}

void TitleSpinEffect::spin_frame(pc::Machine& m, uint16_t t) {
    std::array<toolkit::ScreenVertex, kCorners> corners = spin_corners(t);
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    work.fill(0, kFrameBytes, kBackground);
    toolkit::TextureView texture{art::part1::spin_texture(), texture_rows_};
    toolkit::TexturedTriangle first{
        {textured(corners, 0), textured(corners, 1), textured(corners, 2)}};
    toolkit::fill_textured_triangle(work, first, texture);
    toolkit::TexturedTriangle second{
        {textured(corners, 0), textured(corners, 2), textured(corners, 3)}};
    toolkit::fill_textured_triangle(work, second, texture);

    toolkit::wait_retrace(m);
    copy_work_buffer(m, blocks_.shared_block_a());
}

void TitleSpinEffect::end_phase(pc::Machine& m, uint16_t s) {
    if (!end_picture_drawn_) {
        end_picture_drawn_ = true;
        toolkit::wait_retrace(m);
        draw_end_picture(m);
    }
    if (s < kScrollStartStep) return;
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, uint16_t(kScrollUnitsPerStep * uint16_t(s - kScrollStartStep)));
    toolkit::wait_retrace(m);
}

// The spin's last picture straight into video memory: the texture at its native size with its
// top-left texel at (60, 60), on the background.
void TitleSpinEffect::draw_end_picture(pc::Machine& m) const {
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    std::span<const uint8_t> texture = art::part1::spin_texture();
    screen.fill(0, uint32_t(rows_[kPictureTop]), kBackground);
    for (int y = kPictureTop; y < kPictureTop + kTextureHeight; ++y) {
        uint16_t row = rows_[y];
        screen.fill(row, kPictureLeft, kBackground);
        std::span<const uint8_t> texels =
            texture.subspan(size_t(y - kPictureTop) * kTextureWidth, kTextureWidth);
        screen.write_run(uint16_t(row + kPictureLeft), kTextureWidth,
                         [texels](uint32_t u) { return texels[u]; });
        screen.fill(uint16_t(row + kPictureLeft + kTextureWidth),
                    uint32_t(rows_.pitch() - kPictureLeft - kTextureWidth), kBackground);
    }
    uint16_t below = rows_[kPictureTop + kTextureHeight];
    screen.fill(below, kFrameBytes - below, kBackground);
}

}  // namespace parts::part1
