#include "parts/part3/jelly_cube_effect.h"

#include <algorithm>
#include <cmath>

#include "art/part3.h"
#include "parts/part3/face_normal.h"
#include "parts/part3/work_buffer.h"
#include "pc/machine.h"
#include "toolkit/approx_sqrt.h"
#include "toolkit/palette.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/rotation.h"
#include "toolkit/segment.h"
#include "toolkit/sine_table.h"
#include "toolkit/textured_triangle.h"
#include "toolkit/unchained_mode.h"

namespace parts::part3 {

namespace {

constexpr int16_t kHalfEdge = 640;
constexpr int16_t kViewDistance = 3200;
constexpr uint16_t kSideRows = 128;  // texture S, the four sides, is the one that wobbles

// Four ramps of 64 from black: grey, then towards (48,52,63), (63,53,58) and (55,63,63).
constexpr std::array<uint8_t, 768> kPalette = [] {
    std::array<uint8_t, 768> p{};
    const int ends[4][3] = {{63, 63, 63}, {48, 52, 63}, {63, 53, 58}, {55, 63, 63}};
    for (int ramp = 0; ramp < 4; ++ramp)
        for (int j = 0; j < 64; ++j)
            for (int c = 0; c < 3; ++c)
                p[size_t(64 * ramp + j) * 3 + size_t(c)] =
                    uint8_t((2 * ends[ramp][c] * j + 63) / 126);
    return p;
}();

constexpr std::array<int16_t, 20> kFallTable{-100, -99, -96, -92, -85, -77, -67, -56, -43, -28,
                                             -12,  5,   24,  43,  64,  85,  107, 130, 153, 176};

constexpr std::array<JellyCubeEffect::Face, 6> kFaces{{
    {{0, 1, 3, 2}, {127, 0, 0, 127}, {0, 0, 127, 127}},      // side
    {{4, 5, 1, 0}, {127, 0, 0, 127}, {255, 255, 128, 128}},  // top
    {{1, 5, 7, 3}, {127, 0, 0, 127}, {0, 0, 127, 127}},      // side
    {{2, 3, 7, 6}, {127, 0, 0, 127}, {383, 383, 256, 256}},  // bottom
    {{4, 0, 2, 6}, {127, 0, 0, 127}, {0, 0, 127, 127}},      // side
    {{5, 4, 6, 7}, {127, 0, 0, 127}, {0, 0, 127, 127}},      // side
}};

const toolkit::SineTable kSine;

}  // namespace

JellyCubeEffect::JellyCubeEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &JellyCubeEffect::jelly_cube_init,
                   &JellyCubeEffect::jelly_cube_frame),
      blocks_(blocks) {}

const std::array<uint8_t, 768>& JellyCubeEffect::palette() {
    return kPalette;
}

const std::array<std::array<uint8_t, 256>, JellyCubeEffect::kShadeLevels>&
JellyCubeEffect::shade_table() {
    static const auto table = [] {
        std::array<std::array<uint8_t, 256>, kShadeLevels> t{};
        for (int level = 0; level < kShadeLevels; ++level)
            for (int k = 0; k < 256; ++k)
                t[size_t(level)][size_t(k)] = uint8_t((((k & 63) * 8 * level) >> 8) + (k & 0xC0));
        return t;
    }();
    return table;
}

const std::array<uint8_t, 512>& JellyCubeEffect::sqrt_small_table() {
    static const auto table = [] {
        std::array<uint8_t, 512> t{};
        for (size_t k = 0; k < t.size(); ++k) t[k] = uint8_t(std::lround(std::sqrt(double(k))));
        return t;
    }();
    return table;
}

const std::array<JellyCubeEffect::Face, 6>& JellyCubeEffect::faces() {
    return kFaces;
}

const std::array<int16_t, 20>& JellyCubeEffect::fall_table() {
    return kFallTable;
}

int16_t JellyCubeEffect::cube_size(uint16_t t) {
    if (t < 63) return int16_t(t + 2);
    if (t < 607) return 65;
    return int16_t(671 - t);
}

void JellyCubeEffect::jelly_cube_init(pc::Machine& m) {
    for (uint16_t r = 0; r < kTextureRows; ++r) texture_rows_[r] = uint16_t(r * kTextureWidth);
    toolkit::set_video_mode(m, 0x13);
    toolkit::load_dac_block(m, 0, kPalette);
}

void JellyCubeEffect::copy_wobble_frame(uint16_t frame) {
    std::span<const uint16_t> frames = art::part3::wobble_frames();
    std::copy_n(frames.begin() + size_t(frame) * kSideRows, kSideRows, texture_rows_.begin());
}

void JellyCubeEffect::reset_side_rows() {
    for (uint16_t r = 0; r < kSideRows; ++r) texture_rows_[r] = uint16_t(r * kTextureWidth);
}

// Falls, landings and the jump between them, with the side texture's wobble after each
// landing. A wobble frame copied at t = 500 or later is kept only until the one reset of the
// side rows, on the first call from t = 500.
void JellyCubeEffect::jelly_cube_drop(uint16_t t) {
    if (t < 430) {
        cube_drop_ = -100;
        return;
    }
    if (t < 450) {
        cube_drop_ = kFallTable[t - 430];
        return;
    }
    if (t < 550) copy_wobble_frame(uint16_t(t - 450));
    if (t < 500) {
        cube_drop_ = 200;
        return;
    }
    if (!wobble_reset_) {
        wobble_reset_ = true;
        reset_side_rows();
    }
    if (t < 550) {
        cube_drop_ = int16_t(200 - 6 * (t - 500));
        return;
    }
    if (t < 570) {
        cube_drop_ = kFallTable[t - 550];
        return;
    }
    if (t < 670) copy_wobble_frame(uint16_t(t - 570));
    cube_drop_ = 200;
}

void JellyCubeEffect::jelly_cube_frame(pc::Machine& m, uint16_t t) {
    // Past the window (an overtaken one) the cube would turn inside out and leave the screen,
    // which the triangle fill does not clip: the window's last frame is drawn instead.
    t = std::min(t, kLastTick);
    cube_size_ = cube_size(t);
    jelly_cube_drop(t);
    for (uint16_t i = 0; i < 8; ++i) {
        x_[i] = (i & 1) ? kHalfEdge : int16_t(-kHalfEdge);
        y_[i] = (i & 2) ? kHalfEdge : int16_t(-kHalfEdge);
        z_[i] = (i & 4) ? int16_t(-kHalfEdge) : kHalfEdge;
    }
    toolkit::PointArrays points{x_, y_, z_};
    toolkit::rotate_x(points, 8, kSine.angle(t < 180 ? uint16_t(t + 180) : 0));
    uint16_t turn = t < 360 ? t : t < 405 ? uint16_t(t - 360) : 45;
    toolkit::rotate_y(points, 8, kSine.angle(turn));
    jelly_cube_project();

    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    work.fill(0, kWorkBufferBytes, 0);
    for (const Face& face : kFaces) jelly_cube_draw_face(work, face);
    toolkit::wait_retrace(m);
    show_work_buffer(m, blocks_.shared_block_a());
}

void JellyCubeEffect::jelly_cube_project() {
    int16_t p = int16_t(4 * cube_size_);
    for (size_t i = 0; i < 8; ++i) {
        int16_t d = int16_t(z_[i] + kViewDistance);
        screen_x_[i] = toolkit::project_coordinate(x_[i], p, d, 160);
        screen_y_[i] = toolkit::project_coordinate(int16_t(y_[i] + cube_drop_), p, d, 100);
        screen_z_[i] = toolkit::project_coordinate(z_[i], p, d, 0);
    }
}

uint8_t JellyCubeEffect::face_level(const std::array<int16_t, 3>& p0,
                                    const std::array<int16_t, 3>& p1,
                                    const std::array<int16_t, 3>& p3) {
    Vector16 v0{p0[0], p0[1], p0[2]};
    Vector16 n = byte_cross(shifted_difference({p1[0], p1[1], p1[2]}, v0, 1),
                            shifted_difference({p3[0], p3[1], p3[2]}, v0, 1));
    if (n.z >= 0) return 0;
    uint16_t b = uint16_t((squared_length(n) >> 16) * 16);
    uint16_t length = b < 512 ? sqrt_small_table()[b] : toolkit::approx_sqrt(b);
    if (length == 0) return 0;
    uint16_t level = uint16_t((magnitude(n.z) >> 1) / (length + (length >> 4)));
    return uint8_t(std::min<uint16_t>(level, kShadeLevels - 1));
}

void JellyCubeEffect::jelly_cube_draw_face(toolkit::Segment work, const Face& face) {
    auto corner = [&](int c) {
        uint16_t v = face.corners[size_t(c)];
        return std::array<int16_t, 3>{screen_x_[v], screen_y_[v], screen_z_[v]};
    };
    uint8_t level = face_level(corner(0), corner(1), corner(3));
    if (level == 0) return;
    auto vertex = [&](int c) {
        uint16_t v = face.corners[size_t(c)];
        return toolkit::TexturedVertex{screen_x_[v], screen_y_[v], face.u[size_t(c)],
                                       face.v[size_t(c)]};
    };
    toolkit::TextureView texture{art::part3::jelly_texture(), texture_rows_};
    const std::array<uint8_t, 256>& shade = shade_table()[level];
    toolkit::TexturedTriangle first{vertex(0), vertex(1), vertex(2)};
    toolkit::fill_shaded_textured_triangle(work, first, texture, shade);
    toolkit::TexturedTriangle second{vertex(0), vertex(2), vertex(3)};
    toolkit::fill_shaded_textured_triangle(work, second, texture, shade);
}

}  // namespace parts::part3
