#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/planar_pages.h"
#include "toolkit/polygon_fill.h"
#include "toolkit/quad_depth_sort.h"

namespace parts::part3 {

// Window 4, the unchained mode with pages at 0000h and 4000h: a picture kept in video memory
// from 8000h slides down into view; in front of it an 80-face mesh grows, turns and swings with
// a dying swing, changes from a ball into a torus and grows again. At the end the picture is
// stretched up and then squashed into a band at the bottom of the screen. Faces are flat-shaded
// from their normals, culled by their winding and drawn back to front.
class MeshMorphEffect final : public runtime::EffectModule {
  public:
    static constexpr int kRings = 8, kRingPoints = 10;
    static constexpr int kPoints = kRings * kRingPoints;  // 80
    static constexpr int kFaces = kPoints;
    static constexpr uint16_t kSquashStart = 650;
    static constexpr uint16_t kSquashTicks = 140;
    static constexpr uint16_t kPicturePlanes = 0x8000;  // the picture's place in video memory

    struct Shape {
        std::array<int16_t, kPoints> x{}, y{}, z{};
    };

    explicit MeshMorphEffect(const runtime::SharedBlockRecords& blocks);

    static const Shape& ball();   // shape A
    static const Shape& torus();  // shape B
    static const std::array<int16_t, 650>& swing_table();
    static const std::array<int16_t, kSquashTicks>& squash_top_table();
    static const std::array<toolkit::QuadFace, kFaces>& faces();
    // The face colour from three shifted 3D corners: 10 for a face turned away, else 10 plus the
    // normal's z share, at most 63.
    static uint8_t mesh_morph_shade(const std::array<int16_t, 3>& p0,
                                    const std::array<int16_t, 3>& p1,
                                    const std::array<int16_t, 3>& p2);

  private:
    void mesh_morph_init(pc::Machine& machine);
    void mesh_morph_frame(pc::Machine& machine, uint16_t local_tick);
    void mesh_morph_squash(pc::Machine& machine, uint16_t u);
    void show_page(pc::Machine& machine);
    void load_picture_planes(pc::Machine& machine);
    uint16_t shape_for(uint16_t t);
    void sort_faces();
    void mesh_morph_project(int16_t scale);
    void draw_background(pc::Machine& machine, uint16_t t);
    void draw_faces(pc::Machine& machine);

    const runtime::SharedBlockRecords& blocks_;
    std::array<int16_t, kPoints> x_{}, y_{}, z_{};
    std::array<int16_t, kPoints> screen_x_{}, screen_y_{};
    std::array<int16_t, kFaces> keys_{};
    std::array<uint16_t, kFaces> order_{};
    toolkit::PlanarPages pages_;
    toolkit::PolygonBuffers polygon_;
};

}  // namespace parts::part3
