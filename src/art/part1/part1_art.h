#pragma once
#include <cstdint>
#include <vector>

#include "art/asset_bundle.h"
#include "art/indexed_image.h"
#include "art/palette.h"
#include "art/picture.h"
#include "art/rule_report.h"

namespace art {

// Makes, checks and adds every picture and table of part one (and the figure picture of part
// two, which must match part one's last picture).
void make_part1_art(AssetBundle& bundle, RuleReport& report);

std::vector<int16_t> make_bounce_centre();
void check_bounce_centre(const std::vector<int16_t>& rows, RuleReport& report);

Picture make_spin_texture();
Palette make_title_palette();
void check_spin_texture(const Picture& texture, RuleReport& report);

Picture make_flip_picture();
void check_flip_picture(const Picture& picture, RuleReport& report);

Picture make_bounce_picture();
void check_bounce_picture(const Picture& picture, RuleReport& report);

IndexedImage make_parallax_tile();
void check_parallax_tile(const IndexedImage& tile, RuleReport& report);
// The layers as the zoom shows them at tick t (previews only).
IndexedImage preview_parallax(const IndexedImage& tile, int t);

IndexedImage make_height_map();
void check_height_map(const IndexedImage& map, RuleReport& report);
// Frame k of the terrain flight and the colours it uses (previews only).
IndexedImage preview_terrain(const IndexedImage& map, int k);
Palette terrain_preview_palette();

// The last picture of part one and part two's figure picture, made together.
struct FinaleArt {
    IndexedImage levels;  // 1..15, the picture the finale palette shows
    Picture figure;       // colours 0..15 and the figure palette
    Palette finale_palette;
};
FinaleArt make_finale_art();
IndexedImage finale_pixels(const FinaleArt& art);  // 16 x level + figure
void check_finale_art(const FinaleArt& art, RuleReport& report);

}  // namespace art
