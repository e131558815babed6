#pragma once
// The terrain module's vertex shading as the part computes it, so the height map can be
// checked against the ranges the module relies on and shown as it will look.
#include <cstdint>
#include <vector>

#include "art/indexed_image.h"

namespace art::terrain {

inline constexpr int kGrid = 11;
inline constexpr int kFrames = 242;  // t = 0, 4, ..., 964
inline constexpr int kPathEntries = 152;

struct Origin {
    int column, row;
};

// Window origin of path entry k.
Origin path_entry(int k);

struct Frame {
    int heights[kGrid * kGrid];
    int screen_y[kGrid * kGrid];
    uint8_t colour[kGrid * kGrid];
    uint32_t s[200];  // each triangle's squared normal length
};

// One frame: frame number k (t = 4k) over the map.
Frame shade_frame(const IndexedImage& map, int k);

// Screen x of grid vertex v and the triangle list, for drawing.
int screen_x(int v);
const std::vector<int>& triangles();  // 200 x 3 vertex numbers

// The morph's ramp of greens the terrain draws with, colours 0..63.
void terrain_ramp(uint8_t (*rgb)[3]);

}  // namespace art::terrain
