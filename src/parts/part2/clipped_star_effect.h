#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/gouraud_triangle.h"
#include "toolkit/rotation.h"
#include "toolkit/sine_table.h"

namespace parts::part2 {

// The second window of part two: the figure picture goes on the screen, and beside it a thick
// star turns about two axes, shaded by depth, cut open where it comes nearer than a plane in
// front of the viewer. Each frame is drawn whole in the work buffer and a 204x188 window of
// it is copied to the top left of the screen.
class ClippedStarEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kModelVertices = 20;
    static constexpr uint16_t kWorkVertices = 120;
    static constexpr uint16_t kFaces = 32;
    static constexpr int16_t kNearPlane = -400;
    static constexpr uint8_t kFirstShadeColour = 16;

    explicit ClippedStarEffect(const runtime::SharedBlockRecords& blocks);

    // 4t - 1000 up to tick 249, 0 to tick 649, then 4(t - 650): the star comes from near the
    // viewer, settles and recedes.
    static int16_t depth_offset(uint16_t local_tick);

    // What the last frame computed, for tests: the points in use (model and created) and
    // their screen positions and shades, the clipped faces in drawing order.
    uint16_t points_in_use() const { return points_in_use_; }
    std::span<const int16_t> screen_x() const { return screen_x_; }
    std::span<const int16_t> screen_y() const { return screen_y_; }
    std::span<const uint8_t> shades() const { return shade_; }
    std::span<const uint16_t> clipped_records() const { return clipped_records_; }
    std::span<const uint16_t> drawing_order() const { return clipped_list_; }

  private:
    void clipped_star_init(pc::Machine& m);
    void clipped_star_frame(pc::Machine& m, uint16_t local_tick);

    toolkit::PointArrays points() { return {x_, y_, z_}; }
    void turn_star(uint16_t local_tick);
    void clip_and_sort();
    void project_points_shaded(uint16_t count);
    void draw_faces(pc::Machine& m);
    toolkit::GouraudVertex screen_vertex(uint16_t v) const;
    void show_window(pc::Machine& m);

    const runtime::SharedBlockRecords& blocks_;
    std::span<const int16_t> model_;
    std::span<const uint16_t> model_faces_;
    std::span<const uint16_t> model_face_list_;
    std::span<const uint8_t> shade_ramp_;
    toolkit::SineTable sine_table_;

    std::array<int16_t, kWorkVertices> x_{}, y_{}, z_{};
    std::array<int16_t, kWorkVertices> screen_x_{}, screen_y_{};
    std::array<uint8_t, kWorkVertices> shade_{};
    uint16_t points_in_use_ = 0;
    std::array<uint16_t, 2000> clipped_records_{};  // 4000 bytes of FaceRecords
    std::array<uint16_t, kFaces> clipped_list_{};
    std::array<int16_t, kFaces> keys_{};
};

}  // namespace parts::part2
