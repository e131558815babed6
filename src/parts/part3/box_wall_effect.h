#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "runtime/effect_module.h"
#include "toolkit/planar_pages.h"
#include "toolkit/polygon_fill.h"
#include "toolkit/quad_depth_sort.h"

namespace parts::part3 {

// Window 2: a wall of 11 x 7 flat-shaded boxes in the unchained mode. Rendered once, the wall
// slides in from the right edge through latch copies; then, with page flipping, it turns about
// Z and Y while the boxes part and close again, and at the end rises off the top of the screen.
// One shade per box side orientation from a face normal; a fixed set of boxes in a second ramp.
// Draws on even ticks only.
class BoxWallEffect final : public runtime::EffectModule {
  public:
    static constexpr int kColumns = 22, kRows = 14, kLayers = 2;
    static constexpr int kPoints = kColumns * kRows * kLayers;  // 616
    static constexpr int kBoxes = 77;
    static constexpr int kGroups = 6;
    static constexpr int kQuads = kBoxes * kGroups;  // 462
    static constexpr uint16_t kSlideSteps = 190;     // T below this: the slide-in
    static constexpr uint16_t kLiftStart = 560;
    static constexpr uint16_t kFirstRender = 320;
    static constexpr uint16_t kRenderAhead = 130;
    static constexpr uint8_t kDarkest = 20;  // the shade of a group turned away

    BoxWallEffect();

    // DAC colours 0 to 127: the plain ramp and the highlight ramp.
    static const std::array<uint8_t, 384>& palette();
    // The box gap g of render time T: 16 times a triangle wave of period 160 (0 to 640).
    static int16_t box_gap(uint16_t render_time);
    // Lattice index of (column, row, layer).
    static constexpr uint16_t lattice_index(int column, int row, int layer) {
        return uint16_t(layer * kColumns * kRows + row * kColumns + column);
    }

    // What the last render left, for tests.
    std::span<const uint16_t> visible_quads() const { return {visible_.data(), visible_count_}; }
    const std::array<uint8_t, 2 * kGroups>& group_colours() const { return group_colours_; }
    uint8_t quad_colour(uint16_t quad) const;
    int16_t wall_lift() const { return wall_lift_; }

  private:
    void box_wall_init(pc::Machine& machine);
    void box_wall_frame(pc::Machine& machine, uint16_t local_tick);
    void box_wall_slide_in(pc::Machine& machine, uint16_t step);
    void box_wall_animate(pc::Machine& machine, uint16_t step);
    void box_wall_render(pc::Machine& machine, uint16_t render_time);

    void build_lattice(int16_t gap);
    void quad_depth_keys();
    void box_wall_shade();
    void cull_quads();
    void clear_draw_page(pc::Machine& machine);
    void draw_visible_quads(pc::Machine& machine);

    std::array<toolkit::QuadFace, kQuads> quads_{};
    std::array<int16_t, kPoints> x_{}, y_{}, z_{};
    std::array<int16_t, kPoints> screen_x_{}, screen_y_{};
    std::array<int16_t, kQuads> keys_{};
    std::array<uint16_t, kQuads> order_{};
    std::array<uint16_t, kQuads> visible_{};
    std::array<int16_t, kQuads> visible_keys_{};
    uint16_t visible_count_ = 0;
    std::array<uint8_t, 2 * kGroups> group_colours_{};
    toolkit::PlanarPages pages_;
    toolkit::PolygonBuffers polygon_;
    bool first_render_done_ = false;
    int16_t wall_lift_ = 0;
};

}  // namespace parts::part3
