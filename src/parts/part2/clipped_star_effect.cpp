#include "parts/part2/clipped_star_effect.h"

#include <algorithm>
#include <stdexcept>

#include "art/part2_art.h"
#include "parts/part2/near_plane_clip.h"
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

constexpr uint16_t kPixelsOffset = 0x300;
constexpr uint16_t kScreenBytes = 64000;
constexpr uint16_t kPitch = 320;
constexpr uint16_t kFigureColoursBytes = 16 * 3;
constexpr size_t kShadeRampBytes = 64 * 3;  // colours 16..79

constexpr int16_t kFocal = 250;
constexpr int16_t kDistance = 3000;
constexpr int16_t kCentreX = 160;
constexpr int16_t kCentreY = 100;
constexpr int16_t kShadeBase = 56;

// The window of the work buffer that goes to the screen's top left.
constexpr uint16_t kWindowTop = 6;
constexpr uint16_t kWindowLeft = 58;
constexpr uint16_t kWindowRows = 188;
constexpr uint16_t kWindowBytes = 204;

// The depth offset grows by 4 a tick; past this tick it would leave 16 bits (and Z + 3000
// would reach zero), so later ticks keep the star where this one puts it, far and small.
constexpr uint16_t kFarthestTick = 7650;

}  // namespace

ClippedStarEffect::ClippedStarEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &ClippedStarEffect::clipped_star_init,
                   &ClippedStarEffect::clipped_star_frame),
      blocks_(blocks),
      model_(art::part2::star_model()),
      model_faces_(art::part2::star_faces()),
      model_face_list_(art::part2::star_face_list()),
      shade_ramp_(art::part2::star_shade_ramp()) {
    if (model_.size() < 3 * kModelVertices || model_face_list_.size() < kFaces ||
        shade_ramp_.size() < kShadeRampBytes)
        throw std::invalid_argument("star model or shade ramp short");
    shade_ramp_ = shade_ramp_.first(kShadeRampBytes);
}

int16_t ClippedStarEffect::depth_offset(uint16_t t) {
    t = std::min(t, kFarthestTick);
    if (t < 250) return int16_t(4 * t - 1000);
    if (t < 650) return 0;
    return int16_t(4 * (t - 650));
}

void ClippedStarEffect::clipped_star_init(pc::Machine& m) {
    toolkit::wait_retrace(m);
    toolkit::Segment picture = toolkit::Segment::of(m, blocks_.shared_block_a());
    std::array<uint8_t, kFigureColoursBytes> figure_colours{};
    for (uint16_t j = 0; j < figure_colours.size(); ++j) figure_colours[j] = picture.read8(j);
    toolkit::load_dac_block(m, 0, figure_colours);
    picture.copy_to(kPixelsOffset, toolkit::Segment::of(m, kVideoSegment), 0, kScreenBytes);
    toolkit::load_dac_block(m, kFirstShadeColour, shade_ramp_);
}

void ClippedStarEffect::clipped_star_frame(pc::Machine& m, uint16_t local_tick) {
    int16_t zoff = depth_offset(local_tick);
    toolkit::wait_retrace(m);
    turn_star(local_tick);
    for (uint16_t i = 0; i < kModelVertices; ++i) z_[i] = int16_t(z_[i] + zoff);
    clip_and_sort();
    project_points_shaded(points_in_use_);
    draw_faces(m);
    show_window(m);
}

void ClippedStarEffect::turn_star(uint16_t local_tick) {
    std::copy_n(model_.begin(), kModelVertices, x_.begin());
    std::copy_n(model_.begin() + kModelVertices, kModelVertices, y_.begin());
    std::copy_n(model_.begin() + 2 * kModelVertices, kModelVertices, z_.begin());
    toolkit::SinCos angle = sine_table_.angle(uint16_t(local_tick % 360));
    toolkit::rotate_x(points(), kModelVertices, angle);
    toolkit::rotate_z(points(), kModelVertices, angle);
}

void ClippedStarEffect::clip_and_sort() {
    toolkit::FaceList model{model_faces_, model_face_list_.first(kFaces)};
    points_in_use_ = clip_faces_near(points(), kModelVertices, model, kNearPlane,
                                     {clipped_records_, clipped_list_});
    // The keys come from the whole model faces, the order goes to their clipped forms.
    std::span<const int16_t> model_depths(z_.data(), kModelVertices);
    for (uint16_t i = 0; i < kFaces; ++i)
        keys_[i] = toolkit::mean_depth(model_depths,
                                       toolkit::face_vertices(model_faces_, model_face_list_[i]));
    toolkit::sort_by_descending_key(keys_, clipped_list_);
}

void ClippedStarEffect::project_points_shaded(uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        int16_t d = int16_t(z_[i] + kDistance);
        screen_x_[i] = toolkit::project_coordinate(x_[i], kFocal, d, kCentreX);
        screen_y_[i] = toolkit::project_coordinate(y_[i], kFocal, d, kCentreY);
        int16_t q = toolkit::project_coordinate(z_[i], kFocal, d, 0);
        int16_t light = int16_t(kShadeBase - q);
        shade_[i] = light < 0 ? 0 : uint8_t(uint16_t(light) / 3);
    }
}

toolkit::GouraudVertex ClippedStarEffect::screen_vertex(uint16_t v) const {
    return {screen_x_[v], screen_y_[v], uint8_t(shade_[v] + kFirstShadeColour)};
}

void ClippedStarEffect::draw_faces(pc::Machine& m) {
    toolkit::Segment buffer = toolkit::Segment::of(m, blocks_.shared_block_a());
    buffer.fill(0, kScreenBytes, 0);
    for (uint16_t pointer : clipped_list_) {
        std::span<const uint16_t> face = toolkit::face_vertices(clipped_records_, pointer);
        if (face.size() < 3) continue;
        for (size_t k = 1; k + 1 < face.size(); ++k)
            toolkit::fill_gouraud_triangle(buffer, kPitch, screen_vertex(face[0]),
                                           screen_vertex(face[k]), screen_vertex(face[k + 1]));
    }
}

void ClippedStarEffect::show_window(pc::Machine& m) {
    toolkit::Segment buffer = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, kVideoSegment);
    // Words from plain memory: the same stores, byte by byte, as a run of bytes.
    for (uint16_t r = 0; r < kWindowRows; ++r)
        buffer.copy_to(uint16_t((kWindowTop + r) * kPitch + kWindowLeft), screen,
                       uint16_t(r * kPitch), kWindowBytes);
}

}  // namespace parts::part2
