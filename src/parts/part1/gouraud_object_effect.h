#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/quad_depth_sort.h"
#include "toolkit/row_table.h"
#include "toolkit/segment.h"

namespace parts::part1 {

// The show's opening: an extruded grid object turns about two axes in the middle of the screen,
// shaded from a table of vertex colours, with two small balls circling it; the picture fades
// in from black over the first 64 frames drawn. Composed in the work buffer, shown by one copy
// after a retrace wait, one frame every second tick.
class GouraudObjectEffect final : public runtime::EffectModule {
  public:
    static constexpr int kModelPoints = 112;
    static constexpr int kPoints = kModelPoints + 4;  // and the current ball_track record
    static constexpr int kFaces = 106;
    static constexpr int kFadeFrames = 64;
    static constexpr uint16_t kLastDrawnTick = 760;

    explicit GouraudObjectEffect(const runtime::SharedBlockRecords& blocks);

  private:
    enum class FadeState : uint8_t { none_drawn, fading, palette_complete };

    void gouraud_object_init(pc::Machine& machine);
    void gouraud_object_frame(pc::Machine& machine, uint16_t local_tick);

    void turn_points(uint16_t turn);
    void draw_object(toolkit::Segment work, uint16_t turn);
    bool facing_away(const toolkit::QuadFace& face) const;
    void draw_balls(toolkit::Segment work, bool in_front);
    void draw_ball_sprite(toolkit::Segment work, int point);
    void load_frame_palette(pc::Machine& machine, uint16_t frames_drawn);

    const runtime::SharedBlockRecords& blocks_;
    std::array<toolkit::QuadFace, kFaces> faces_;
    toolkit::RowTable rows_{320};
    std::array<int16_t, kPoints> x_{}, y_{}, z_{};
    std::array<int16_t, kPoints> screen_x_{}, screen_y_{};
    std::array<uint16_t, kFaces> face_order_{};
    std::array<int16_t, kFaces> face_keys_{};
    uint16_t first_frame_ = 0;
    FadeState fade_ = FadeState::none_drawn;
};

}  // namespace parts::part1
