#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"

namespace parts::part1 {

// An 11x11 grid seen in a fixed perspective takes its heights from a window into a 78x78
// height map that travels along a closed diagonal path. The landscape rises out of a flat
// plain over the first 384 ticks, every vertex is shaded from the normals of the triangles
// around it, and the triangles are Gouraud-filled with colours 0 to 63 of the palette the quad
// morph loaded. Over the last 200 ticks the picture is stretched down from its top row until
// the screen is black. One frame every fourth tick, composed in the work buffer.
class TerrainEffect final : public runtime::EffectModule {
  public:
    static constexpr int kGrid = 11;  // vertices per row and per column; row 0 nearest
    static constexpr int kVertices = kGrid * kGrid;
    static constexpr int kTriangles = 200;
    static constexpr int kMapSize = 78;
    static constexpr int kPathEntries = 152;

    struct MapPosition {
        uint16_t column, row;
    };
    // Where a triangle's vertex lies for shading: (gx, shading y, gz), and its level.
    struct ShadingPoint {
        int16_t x, y, z;
        uint8_t level;
    };

    explicit TerrainEffect(const runtime::SharedBlockRecords& blocks);
    // With a height map of its own (78x78 heights 1..15, row-major).
    TerrainEffect(const runtime::SharedBlockRecords& blocks, std::span<const uint8_t> height_map);

    // The window origin of frame k (the path is read modulo its length).
    static MapPosition terrain_path(uint16_t k);
    // The root of a normalised |N|^2 (bits 8..23, at least 4000h): one Newton step from a
    // table guess, kept to a byte (m = FFFFh would give 256).
    static uint8_t approx_root(uint16_t m);
    // What a triangle adds to the shade sum of each of its vertices (0..59): 16 |Nz| / |N|,
    // weighted by the triangle's mean level.
    static uint8_t shade_terrain_triangle(const ShadingPoint& p0, const ShadingPoint& p1,
                                          const ShadingPoint& p2);

  private:
    void terrain_init(pc::Machine& machine);
    void terrain_frame(pc::Machine& machine, uint16_t local_tick);

    void lift_vertices(uint16_t k);
    void shade_vertices();
    void draw_triangles(pc::Machine& machine) const;
    void show(pc::Machine& machine, uint16_t t) const;

    const runtime::SharedBlockRecords& blocks_;
    std::span<const uint8_t> height_map_;
    std::array<uint8_t, kVertices> triangle_count_{};

    // Per frame, one entry per vertex.
    std::array<uint8_t, kVertices> level_{};
    std::array<int16_t, kVertices> screen_y_{};
    std::array<int16_t, kVertices> shading_y_{};
    std::array<uint8_t, kVertices> colour_{};
};

}  // namespace parts::part1
