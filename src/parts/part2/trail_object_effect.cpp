#include "parts/part2/trail_object_effect.h"

#include <algorithm>
#include <stdexcept>

#include "art/part2_art.h"
#include "pc/machine.h"
#include "toolkit/mean_depth_sort.h"
#include "toolkit/palette.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/segment.h"
#include "toolkit/vga_ports.h"

namespace parts::part2 {

namespace {

using toolkit::kVideoSegment;

constexpr uint16_t kScreenPitch = 320;
constexpr uint16_t kScreenBytes = 64000;
constexpr uint16_t kScreenRows = 200;
constexpr uint16_t kStripLeft = 200;   // the figure's strip: screen columns 200..319
constexpr uint16_t kStripBytes = 120;  // per row, at the start of shared_block_a
constexpr uint8_t kFirstTrailColour = 128;
constexpr size_t kPaletteColours = 128;

constexpr uint16_t kEveryFourthUntil = 600;
constexpr uint16_t kWashStart = 600;  // d = t - 600 drives the palette from here
constexpr uint16_t kFadeInUntil = 127;
constexpr uint16_t kSlideStart = 1020;
constexpr uint16_t kFigureSlideStart = 1080;
constexpr uint16_t kCornerClearStart = 1180;

constexpr toolkit::Projection kProjection{250, 3000, 80, 80};

// The trail: each old pixel (colours 128..255) halved, the new frame added on top.
constexpr uint16_t kDecayMask = 0x7E7E;
constexpr uint16_t kTrailBase = 0x8080;

uint16_t screen_offset(uint16_t x, uint16_t y) {
    return uint16_t(y * kScreenPitch + x);
}

// A value washed towards white by k (0..63): v + floor((63 - v) (4k AND 255) / 256).
uint8_t washed(uint8_t v, uint16_t k) {
    return uint8_t(v + (((63 - v) * ((4 * k) & 0xFF)) >> 8));
}

}  // namespace

TrailObjectEffect::TrailObjectEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &TrailObjectEffect::trail_object_init,
                   &TrailObjectEffect::trail_object_frame),
      blocks_(blocks),
      model_(art::part2::trail_model()),
      faces_(art::part2::trail_faces()),
      face_list_(art::part2::trail_face_list()),
      light_table_(art::part2::trail_light_table()),
      colour_swing_(art::part2::colour_swing()),
      grey_ramp_(art::part2::trail_grey_ramp()),
      hue_palette_(art::part2::trail_hue_palette()) {
    if (model_.size() < 3 * kVertices || face_list_.size() < kFaces ||
        light_table_.size() < 360 * kVertices || colour_swing_.size() < 600 ||
        grey_ramp_.size() < 3 * kPaletteColours || hue_palette_.size() < 3 * kPaletteColours)
        throw std::invalid_argument("trail object's model or tables are short");
}

int32_t TrailObjectEffect::screen_cross(toolkit::GouraudVertex a, toolkit::GouraudVertex b,
                                        toolkit::GouraudVertex c) {
    return int32_t(b.x - a.x) * (c.y - a.y) - int32_t(b.y - a.y) * (c.x - a.x);
}

void TrailObjectEffect::trail_object_init(pc::Machine& m) {
    toolkit::wait_retrace(m);
    toolkit::load_dac_block(m, kFirstTrailColour, grey_ramp_.first(3 * kPaletteColours));
    toolkit::Segment strip = toolkit::Segment::of(m, blocks_.shared_block_a());
    for (uint16_t y = 0; y < kScreenRows; ++y)
        for (uint16_t c = 0; c < kStripBytes; ++c)
            strip.write8(uint16_t(y * kStripBytes + c),
                         m.read8(kVideoSegment, screen_offset(uint16_t(kStripLeft + c), y)));
    // The 160x160 square; the star's last window lies inside it.
    for (uint16_t y = kSquareTop; y < kSquareTop + kSquare; ++y)
        m.fill_bytes(kVideoSegment, screen_offset(0, y), kSquare, 0);
}

void TrailObjectEffect::trail_object_frame(pc::Machine& m, uint16_t local_tick) {
    // Past the window (the clock has overtaken it) the slide-out would run off its strip.
    uint16_t t = std::min(local_tick, kLastTick);
    if (t <= kEveryFourthUntil && t % 4 != 0) return;
    toolkit::wait_retrace(m);
    uint16_t slide = t > kSlideStart ? uint16_t(t - kSlideStart) : 0;
    update_palette(m, t);
    turn_sort_project(t);
    colour_vertices(t);
    draw_object();
    if (trail_phase_ == Phase::trail) {
        blend_trail(m);
        return;
    }
    copy_square(m, slide);
    if (t >= kFigureSlideStart) slide_figure(m, uint16_t(t - kFigureSlideStart));
    if (t >= kCornerClearStart) clear_corner_rows(m, t);
}

void TrailObjectEffect::update_palette(pc::Machine& m, uint16_t t) {
    if (t < kWashStart || trail_phase_ == Phase::hues) return;
    uint16_t d = uint16_t(t - kWashStart);
    std::span<const uint8_t> base = grey_ramp_;
    uint16_t k = d;
    if (d >= 148) {
        base = hue_palette_;
        k = 0;
        trail_phase_ = Phase::hues;
    } else if (d >= 64) {
        base = hue_palette_;
        k = uint16_t(63 - std::max(0, int(d) - 84));  // white until d = 84, then the hues
        trail_phase_ = Phase::turning_to_hues;
    }
    // Colour 128 is never rewritten: entries 1..127 go to colours 129..255.
    std::array<uint8_t, 3 * (kPaletteColours - 1)> dac{};
    for (size_t j = 0; j < dac.size(); ++j) dac[j] = washed(base[3 + j], k);
    toolkit::load_dac_block(m, kFirstTrailColour + 1, dac);
}

void TrailObjectEffect::turn_sort_project(uint16_t t) {
    std::copy_n(model_.begin(), kVertices, x_.begin());
    std::copy_n(model_.begin() + kVertices, kVertices, y_.begin());
    std::copy_n(model_.begin() + 2 * kVertices, kVertices, z_.begin());
    // rotate_yxz: every point about y, then x, then z, by the same angle.
    toolkit::SinCos angle = sine_table_.angle(uint16_t(t % 360));
    toolkit::rotate_y(points(), kVertices, angle);
    toolkit::rotate_x(points(), kVertices, angle);
    toolkit::rotate_z(points(), kVertices, angle);
    toolkit::sort_faces_by_mean_depth(z_, {faces_, face_list_.first(kFaces)}, keys_, work_list_);
    toolkit::project_points(points(), kVertices, kProjection, screen_x_, screen_y_);
}

void TrailObjectEffect::colour_vertices(uint16_t t) {
    std::span<const uint8_t> levels = light_table_.subspan(size_t(t % 360) * kVertices, kVertices);
    uint8_t swing = 0;
    if (trail_phase_ != Phase::trail) {
        // The phase only turns from t = 664 on; a tick from before it never indexes below 0.
        size_t i = t >= kWashStart ? size_t(t - kWashStart) : 0;
        swing = uint8_t(int8_t(colour_swing_[i]) + 160);  // 128..192
    }
    for (uint16_t v = 0; v < kVertices; ++v) {
        uint8_t level = levels[v];
        if (trail_phase_ != Phase::trail)
            vertex_colours_[v] = uint8_t(level + swing);
        else if (t < kFadeInUntil)
            vertex_colours_[v] = uint8_t((level * (2 * t + 2)) >> 8);
        else
            vertex_colours_[v] = level;
    }
}

toolkit::GouraudVertex TrailObjectEffect::screen_vertex(uint16_t v) const {
    return {screen_x_[v], screen_y_[v], vertex_colours_[v]};
}

void TrailObjectEffect::draw_object() {
    trail_buffer_.fill(0);
    toolkit::Segment buffer = toolkit::Segment::of_buffer(trail_buffer_);
    for (uint16_t pointer : work_list_) {
        std::span<const uint16_t> face = toolkit::face_vertices(faces_, pointer);
        if (face.size() < 3 ||
            std::any_of(face.begin(), face.end(), [](uint16_t v) { return v >= kVertices; }))
            continue;
        toolkit::GouraudVertex a = screen_vertex(face[0]), b = screen_vertex(face[1]),
                               c = screen_vertex(face[2]);
        if (screen_cross(a, b, c) >= kBackFaceLimit) continue;
        toolkit::fill_gouraud_triangle(buffer, kSquare, a, b, c);
        if (face.size() == 4)
            toolkit::fill_gouraud_triangle(buffer, kSquare, a, c, screen_vertex(face[3]));
    }
}

void TrailObjectEffect::blend_trail(pc::Machine& m) {
    for (uint16_t r = 0; r < kSquare; ++r)
        for (uint16_t x = 0; x < kSquare; x = uint16_t(x + 2)) {
            uint16_t at = screen_offset(x, uint16_t(kSquareTop + r));
            uint16_t old = m.read16(kVideoSegment, at);
            size_t i = size_t(r) * kSquare + x;
            uint16_t fresh = uint16_t(trail_buffer_[i] | trail_buffer_[i + 1] << 8);
            m.write16(kVideoSegment, at, uint16_t(fresh + ((old & kDecayMask) >> 1) + kTrailBase));
        }
}

void TrailObjectEffect::copy_square(pc::Machine& m, uint16_t slide) {
    for (uint16_t r = 0; r < kSquare; ++r) {
        uint32_t row = uint32_t(kSquareTop) + slide + r;
        if (row * kScreenPitch >= kScreenBytes) break;
        m.write_bytes(kVideoSegment, screen_offset(0, uint16_t(row)),
                      std::span(trail_buffer_).subspan(size_t(r) * kSquare, kSquare));
    }
}

void TrailObjectEffect::slide_figure(pc::Machine& m, uint16_t s) {
    toolkit::Segment strip = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, kVideoSegment);
    const uint16_t shown = s < kStripBytes ? uint16_t(kStripBytes - s) : 0;
    for (uint16_t y = 0; y < kScreenRows; ++y) {
        m.fill_bytes(kVideoSegment, screen_offset(kStripLeft, y), s, 0);
        strip.copy_to(uint16_t(y * kStripBytes), screen, screen_offset(uint16_t(kStripLeft + s), y),
                      shown);
    }
}

void TrailObjectEffect::clear_corner_rows(pc::Machine& m, uint16_t t) {
    uint16_t last = uint16_t(188 + (t - 1178) / 2);
    for (uint16_t y = 189; y <= last && y < kScreenRows; ++y)
        m.fill_bytes(kVideoSegment, screen_offset(160, y), 40, 0);
}

}  // namespace parts::part2
