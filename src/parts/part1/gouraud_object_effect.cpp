#include "parts/part1/gouraud_object_effect.h"

#include <algorithm>

#include "art/part1.h"
#include "parts/part1/work_buffer_copy.h"
#include "pc/machine.h"
#include "toolkit/gouraud_triangle.h"
#include "toolkit/palette.h"
#include "toolkit/projection_y_up.h"
#include "toolkit/retrace.h"
#include "toolkit/rotation.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part1 {

namespace {

constexpr int kTurnSineEntries = 250;
constexpr int kCosineOffset = 50;
constexpr int kBallSize = 5;
constexpr int kBallPoints[] = {GouraudObjectEffect::kModelPoints,
                               GouraudObjectEffect::kModelPoints + 1};
constexpr int kTrackRecordWords = 12;
constexpr int kTrackPoints = 4;
// Colours the module loads: 0..191 from object_palette, and 192, which the full load reaches
// one past the palette's end, as black.
constexpr size_t kPaletteColours = 192;
constexpr size_t kFullLoadColours = 193;
constexpr uint8_t kWipeColour = 255;
constexpr uint32_t kFrameBytes = 64000;
constexpr uint8_t kWipeRed = 38;

// 32760 sin(2 pi n / 200) to the nearest integer; the cosine of turn position a is entry a + 50.
// Stored as data so the turn is the same on every build, whatever the maths library rounds.
constexpr std::array<int16_t, kTurnSineEntries> kTurnSine = {
    0,      1029,   2057,   3083,   4106,   5125,   6139,   7146,   8147,   9140,    // 0
    10123,  11097,  12060,  13011,  13949,  14873,  15782,  16676,  17554,  18414,   // 10
    19256,  20079,  20882,  21665,  22426,  23165,  23881,  24574,  25242,  25885,   // 20
    26503,  27095,  27660,  28198,  28708,  29189,  29642,  30066,  30459,  30823,   // 30
    31157,  31459,  31731,  31971,  32180,  32357,  32502,  32615,  32695,  32744,   // 40
    32760,  32744,  32695,  32615,  32502,  32357,  32180,  31971,  31731,  31459,   // 50
    31157,  30823,  30459,  30066,  29642,  29189,  28708,  28198,  27660,  27095,   // 60
    26503,  25885,  25242,  24574,  23881,  23165,  22426,  21665,  20882,  20079,   // 70
    19256,  18414,  17554,  16676,  15782,  14873,  13949,  13011,  12060,  11097,   // 80
    10123,  9140,   8147,   7146,   6139,   5125,   4106,   3083,   2057,   1029,    // 90
    0,      -1029,  -2057,  -3083,  -4106,  -5125,  -6139,  -7146,  -8147,  -9140,   // 100
    -10123, -11097, -12060, -13011, -13949, -14873, -15782, -16676, -17554, -18414,  // 110
    -19256, -20079, -20882, -21665, -22426, -23165, -23881, -24574, -25242, -25885,  // 120
    -26503, -27095, -27660, -28198, -28708, -29189, -29642, -30066, -30459, -30823,  // 130
    -31157, -31459, -31731, -31971, -32180, -32357, -32502, -32615, -32695, -32744,  // 140
    -32760, -32744, -32695, -32615, -32502, -32357, -32180, -31971, -31731, -31459,  // 150
    -31157, -30823, -30459, -30066, -29642, -29189, -28708, -28198, -27660, -27095,  // 160
    -26503, -25885, -25242, -24574, -23881, -23165, -22426, -21665, -20882, -20079,  // 170
    -19256, -18414, -17554, -16676, -15782, -14873, -13949, -13011, -12060, -11097,  // 180
    -10123, -9140,  -8147,  -7146,  -6139,  -5125,  -4106,  -3083,  -2057,  -1029,   // 190
    0,      1029,   2057,   3083,   4106,   5125,   6139,   7146,   8147,   9140,    // 200
    10123,  11097,  12060,  13011,  13949,  14873,  15782,  16676,  17554,  18414,   // 210
    19256,  20079,  20882,  21665,  22426,  23165,  23881,  24574,  25242,  25885,   // 220
    26503,  27095,  27660,  28198,  28708,  29189,  29642,  30066,  30459,  30823,   // 230
    31157,  31459,  31731,  31971,  32180,  32357,  32502,  32615,  32695,  32744,   // 240
};

// Transparent corners, a rim of 60, a ring of 90 and a centre of 120.
constexpr std::array<std::array<uint8_t, kBallSize>, kBallSize> kBallSprite{{
    {0, 60, 60, 60, 0},
    {60, 90, 90, 90, 60},
    {60, 90, 120, 90, 60},
    {60, 90, 90, 90, 60},
    {0, 60, 60, 60, 0},
}};

std::array<toolkit::QuadFace, GouraudObjectEffect::kFaces> load_faces() {
    std::span<const uint16_t> words = art::part1::object_faces();
    std::array<toolkit::QuadFace, GouraudObjectEffect::kFaces> faces{};
    for (size_t f = 0; f < faces.size(); ++f)
        for (size_t k = 0; k < 4; ++k) faces[f][k] = words[f * 4 + k];
    return faces;
}

void write_sequencer(pc::Machine& m, uint8_t index, uint8_t value) {
    m.out16(toolkit::kSequencerIndex, uint16_t(index | value << 8));
}
void write_crtc(pc::Machine& m, uint8_t index, uint8_t value) {
    m.out16(toolkit::kCrtcIndex, uint16_t(index | value << 8));
}

// Clears all four planes with one pass of byte writes in unchained addressing, then goes back
// to mode 13h's chained addressing.
void clear_all_planes(pc::Machine& m) {
    write_sequencer(m, toolkit::kSeqMemoryMode, 0x06);
    write_crtc(m, toolkit::kCrtcUnderline, 0x00);
    write_crtc(m, toolkit::kCrtcModeControl, 0xE3);
    m.fill_bytes(toolkit::kVideoSegment, 0, 0xFFFF, 0);
    toolkit::wait_retrace(m);
    write_sequencer(m, toolkit::kSeqMemoryMode, 0x0E);
    write_crtc(m, toolkit::kCrtcUnderline, 0x40);
    write_crtc(m, toolkit::kCrtcModeControl, 0xA3);
}

}  // namespace

GouraudObjectEffect::GouraudObjectEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &GouraudObjectEffect::gouraud_object_init,
                   &GouraudObjectEffect::gouraud_object_frame),
      blocks_(blocks),
      faces_(load_faces()) {}

void GouraudObjectEffect::gouraud_object_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    const std::array<uint8_t, kFullLoadColours * 3> black{};
    toolkit::load_dac_block(m, 0, black);
    clear_all_planes(m);
    const std::array<uint8_t, 3> wipe_red{kWipeRed, 0, 0};
    toolkit::load_dac_block(m, kWipeColour, wipe_red);
}

void GouraudObjectEffect::gouraud_object_frame(pc::Machine& m, uint16_t t) {
    t = std::min(t, kLastDrawnTick);
    if (t & 1) return;
    uint16_t f = uint16_t(t / 2);
    if (fade_ == FadeState::none_drawn) {
        first_frame_ = f;
        fade_ = FadeState::fading;
    }
    uint16_t frames_drawn = uint16_t(f - first_frame_);
    uint16_t turn = uint16_t(f % art::part1::kTurnPositions);

    turn_points(turn);
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    work.fill(0, kFrameBytes, 0);
    draw_balls(work, false);
    draw_object(work, turn);
    draw_balls(work, true);

    toolkit::wait_retrace(m);
    load_frame_palette(m, frames_drawn);
    copy_work_buffer(m, blocks_.shared_block_a());
}

void GouraudObjectEffect::turn_points(uint16_t turn) {
    std::span<const int16_t> ball =
        art::part1::ball_track().subspan(size_t(turn) * kTrackRecordWords, kTrackRecordWords);
    for (int k = 0; k < kTrackPoints; ++k) {
        x_[size_t(kModelPoints + k)] = ball[size_t(k)];
        y_[size_t(kModelPoints + k)] = ball[size_t(kTrackPoints + k)];
        z_[size_t(kModelPoints + k)] = ball[size_t(2 * kTrackPoints + k)];
    }
    std::span<const int16_t> model = art::part1::object_model();
    for (size_t i = 0; i < kModelPoints; ++i) {
        x_[i] = model[i * 3];
        y_[i] = model[i * 3 + 1];
        z_[i] = model[i * 3 + 2];
    }
    toolkit::PointArrays points{x_, y_, z_};
    toolkit::SinCos angle{kTurnSine[turn], kTurnSine[size_t(turn + kCosineOffset)]};
    toolkit::rotate_y(points, kModelPoints, angle);
    toolkit::rotate_x(points, kModelPoints, angle);
    toolkit::project_points_y_up(points, kPoints, toolkit::kYUpProjection, screen_x_, screen_y_);
}

void GouraudObjectEffect::draw_object(toolkit::Segment work, uint16_t turn) {
    toolkit::sort_faces_by_depth(faces_, z_, face_order_, face_keys_);
    std::span<const uint8_t> shades =
        art::part1::object_shades().subspan(size_t(turn) * kModelPoints, kModelPoints);
    auto vertex = [&](uint16_t p) {
        return toolkit::GouraudVertex{screen_x_[p], screen_y_[p], shades[p]};
    };
    for (uint16_t face : face_order_) {
        const toolkit::QuadFace& q = faces_[face];
        if (facing_away(q)) continue;
        toolkit::fill_gouraud_triangle(work, rows_.pitch(), vertex(q[0]), vertex(q[1]),
                                       vertex(q[2]));
        toolkit::fill_gouraud_triangle(work, rows_.pitch(), vertex(q[0]), vertex(q[2]),
                                       vertex(q[3]));
    }
}

bool GouraudObjectEffect::facing_away(const toolkit::QuadFace& q) const {
    auto dx = [&](int k) { return int32_t(int16_t(screen_x_[q[k]] - screen_x_[q[0]])); };
    auto dy = [&](int k) { return int32_t(int16_t(screen_y_[q[k]] - screen_y_[q[0]])); };
    int32_t cross = dx(1) * dy(2) - dy(1) * dx(2);
    return cross > 0;
}

// The balls behind the object (Z >= 0) go first, the ones in front last.
void GouraudObjectEffect::draw_balls(toolkit::Segment work, bool in_front) {
    for (int point : kBallPoints)
        if ((z_[size_t(point)] < 0) == in_front) draw_ball_sprite(work, point);
}

void GouraudObjectEffect::draw_ball_sprite(toolkit::Segment work, int point) {
    int16_t left = int16_t(screen_x_[size_t(point)] - 2);
    int16_t top = int16_t(screen_y_[size_t(point)] - 2);
    for (int r = 0; r < kBallSize; ++r) {
        uint16_t row = uint16_t((top + r) * rows_.pitch() + left);
        for (int c = 0; c < kBallSize; ++c)
            if (uint8_t texel = kBallSprite[size_t(r)][size_t(c)])
                work.write8(uint16_t(row + c), texel);
    }
}

void GouraudObjectEffect::load_frame_palette(pc::Machine& m, uint16_t frames_drawn) {
    std::span<const uint8_t> palette = art::part1::object_palette().first(kPaletteColours * 3);
    if (frames_drawn < kFadeFrames) {
        std::array<uint8_t, kPaletteColours * 3> faded{};
        toolkit::fade_palette(palette, uint8_t(4 * frames_drawn), faded);
        toolkit::load_dac_block(m, 0, faded);
    } else if (fade_ == FadeState::fading) {
        std::array<uint8_t, kFullLoadColours * 3> full{};  // colour 192 stays black
        std::copy(palette.begin(), palette.end(), full.begin());
        toolkit::load_dac_block(m, 0, full);
        fade_ = FadeState::palette_complete;
    }
}

}  // namespace parts::part1
