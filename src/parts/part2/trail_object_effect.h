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

// The third window of part two: a lit, dented sphere tumbles in a 160x160 square beside the
// figure. At first every frame is added onto half of the one before, leaving a fading grey
// trail that washes out to white; then the palette turns into a hue gradient, the colours
// swing through it, and at the end the object slides down and the figure out to the right.
class TrailObjectEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kVertices = 182;
    static constexpr uint16_t kFaces = 200;
    static constexpr uint16_t kSquare = 160;     // the buffer's size and pitch
    static constexpr uint16_t kSquareTop = 20;   // screen row of buffer row 0
    static constexpr uint16_t kLastTick = 1199;  // the last frame of the window

    enum class Phase : uint8_t { trail, turning_to_hues, hues };

    explicit TrailObjectEffect(const runtime::SharedBlockRecords& blocks);

    Phase trail_phase() const { return trail_phase_; }
    std::span<const int16_t> screen_x() const { return screen_x_; }
    std::span<const int16_t> screen_y() const { return screen_y_; }
    std::span<const uint8_t> vertex_colours() const { return vertex_colours_; }
    std::span<const uint8_t> trail_buffer() const { return trail_buffer_; }

    // Faces drawn when the cross product of their first three screen points is below this.
    static constexpr int32_t kBackFaceLimit = 10;
    static int32_t screen_cross(toolkit::GouraudVertex a, toolkit::GouraudVertex b,
                                toolkit::GouraudVertex c);

  private:
    void trail_object_init(pc::Machine& m);
    void trail_object_frame(pc::Machine& m, uint16_t local_tick);

    toolkit::PointArrays points() { return {x_, y_, z_}; }
    void update_palette(pc::Machine& m, uint16_t t);
    void turn_sort_project(uint16_t t);
    void colour_vertices(uint16_t t);
    void draw_object();
    toolkit::GouraudVertex screen_vertex(uint16_t v) const;
    void blend_trail(pc::Machine& m);
    void copy_square(pc::Machine& m, uint16_t slide);
    void slide_figure(pc::Machine& m, uint16_t s);
    void clear_corner_rows(pc::Machine& m, uint16_t t);

    const runtime::SharedBlockRecords& blocks_;
    std::span<const int16_t> model_;
    std::span<const uint16_t> faces_;
    std::span<const uint16_t> face_list_;
    std::span<const uint8_t> light_table_;  // VertexLightTable
    std::span<const uint8_t> colour_swing_;
    std::span<const uint8_t> grey_ramp_;
    std::span<const uint8_t> hue_palette_;
    toolkit::SineTable sine_table_;

    std::array<int16_t, kVertices> x_{}, y_{}, z_{};
    std::array<int16_t, kVertices> screen_x_{}, screen_y_{};
    std::array<int16_t, kFaces> keys_{};
    std::array<uint16_t, kFaces> work_list_{};
    std::array<uint8_t, kVertices> vertex_colours_{};
    std::array<uint8_t, kSquare * kSquare> trail_buffer_{};
    Phase trail_phase_ = Phase::trail;
};

}  // namespace parts::part2
