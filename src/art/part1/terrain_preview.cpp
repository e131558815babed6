// One frame of the terrain flight as the module draws it, for the previews only.
#include "art/part1/part1_art.h"
#include "art/part1/preview_raster.h"
#include "art/part1/terrain_shading.h"

namespace art {

IndexedImage preview_terrain(const IndexedImage& map, int k) {
    IndexedImage out(320, 200, 0);
    terrain::Frame f = terrain::shade_frame(map, k);
    const auto& tri = terrain::triangles();
    auto vertex = [&](int v) {
        return PreviewVertex{double(terrain::screen_x(v)), double(f.screen_y[v]),
                             double(f.colour[v])};
    };
    for (size_t t = 0; t < tri.size(); t += 3)
        fill_preview_triangle(out, vertex(tri[t]), vertex(tri[t + 1]), vertex(tri[t + 2]));
    return out;
}

Palette terrain_preview_palette() {
    uint8_t rgb[64][3];
    terrain::terrain_ramp(rgb);
    Palette p;
    for (int k = 0; k < 64; ++k) p[k] = {rgb[k][0], rgb[k][1], rgb[k][2]};
    return p;
}

}  // namespace art
