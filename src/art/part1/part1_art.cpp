#include "art/part1/part1_art.h"

#include <string>

#include "art/bitmap_font.h"
#include "art/palette_image.h"
#include "art/part1/object_art.h"
#include "art/rle_pack.h"

namespace art {

namespace {

constexpr size_t kBlockSize = 65536;

// A picture as a whole 64 KB block: the PaletteImage, then zero bytes to the end.
std::vector<uint8_t> block_image(const Picture& picture) {
    auto bytes = palette_image_bytes(picture.palette, picture.image);
    bytes.resize(kBlockSize, 0);
    return bytes;
}

void add_object_art(AssetBundle& bundle, RuleReport& report) {
    ObjectGeometry geometry = make_object_geometry();
    check_object_geometry(geometry, report);
    auto shades = make_object_shades(geometry);
    check_object_shades(geometry, shades, report);
    auto track = make_ball_track();
    check_ball_track(track, report);
    bundle.add_words("part1", "object_model", std::span<const int16_t>(geometry.model));
    bundle.add_words("part1", "object_faces", std::span<const uint16_t>(geometry.faces));
    bundle.add_bytes("part1", "object_shades", shades);
    bundle.add_bytes("part1", "object_palette", make_object_palette());
    bundle.add_words("part1", "ball_track", std::span<const int16_t>(track));
    Palette palette = palette_from_bytes(make_object_palette());
    for (int turn : {0, 20, 45, 90, 130, 180})
        bundle.add_preview("part1_object_turn" + std::to_string(turn),
                           preview_object(geometry, shades, turn), palette);
}

void add_title_art(AssetBundle& bundle, RuleReport& report) {
    Picture texture = make_spin_texture();
    check_spin_texture(texture, report);
    bundle.add_bytes("part1", "spin_texture", texture.image.pixels);
    bundle.add_bytes("part1", "title_palette", palette_bytes(texture.palette));
    bundle.add_preview("part1_spin_texture", texture.image, texture.palette);
}

void add_bounce_art(AssetBundle& bundle, RuleReport& report) {
    Picture picture = make_bounce_picture();
    check_bounce_picture(picture, report);
    auto bytes = palette_image_bytes(picture.palette, picture.image);
    bundle.add_bytes("part1", "bounce_picture", rle_pack_checked("bounce_picture", bytes, report));
    bundle.add_preview("part1_bounce_picture", picture.image, picture.palette);
    auto centre = make_bounce_centre();
    check_bounce_centre(centre, report);
    bundle.add_words("part1", "bounce_centre", std::span<const int16_t>(centre));
}

void add_flip_art(AssetBundle& bundle, RuleReport& report) {
    Picture picture = make_flip_picture();
    check_flip_picture(picture, report);
    bundle.add_bytes("part1", "flip_picture", block_image(picture));
    bundle.add_preview("part1_flip_picture", picture.image, picture.palette);
}

void add_parallax_art(AssetBundle& bundle, RuleReport& report) {
    IndexedImage tile = make_parallax_tile();
    check_parallax_tile(tile, report);
    bundle.add_bytes("part1", "parallax_tile",
                     rle_pack_checked("parallax_tile", tile.pixels, report));
    Palette two_tone;
    two_tone[255] = {50, 50, 63};
    bundle.add_preview("part1_parallax_tile", tile, two_tone);
    Palette layers;
    const Rgb6 layer_colours[8] = {{0, 0, 0},  {0, 0, 50},  {50, 0, 0},  {50, 0, 50},
                                   {0, 50, 0}, {0, 50, 50}, {50, 50, 0}, {50, 50, 50}};
    for (int i = 0; i < 8; ++i) layers[i] = layer_colours[i];
    for (int t : {0, 180, 520})
        bundle.add_preview("part1_parallax_t" + std::to_string(t), preview_parallax(tile, t),
                           layers);
}

void add_terrain_art(AssetBundle& bundle, RuleReport& report) {
    IndexedImage map = make_height_map();
    check_height_map(map, report);
    bundle.add_bytes("part1", "height_map", map.pixels);
    Palette heights;
    heights.ramp(0, 16, Vec3(0, 0, 0), Vec3(1, 1, 1));
    bundle.add_preview("part1_height_map", map, heights);
    for (int k : {10, 60, 100, 140, 200})
        bundle.add_preview("part1_terrain_k" + std::to_string(k), preview_terrain(map, k),
                           terrain_preview_palette());
}

void add_finale_art(AssetBundle& bundle, RuleReport& report) {
    FinaleArt finale = make_finale_art();
    check_finale_art(finale, report);
    IndexedImage pixels = finale_pixels(finale);
    bundle.add_bytes("part1", "finale_picture",
                     rle_pack_checked("finale_picture", pixels.pixels, report));
    bundle.add_bytes("part1", "finale_palette", palette_bytes(finale.finale_palette));
    bundle.add_bytes("part2", "figure_picture", block_image(finale.figure));
    bundle.add_bytes("part2", "high_nibble_palette", palette_bytes(finale.finale_palette));
    bundle.add_preview("part1_finale_picture", pixels, finale.finale_palette);
    bundle.add_preview("part2_figure_picture", finale.figure.image, finale.figure.palette);
    IndexedImage close_up(120, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 120; ++x) close_up.at(x, y) = finale.figure.image.at(200 + x, y);
    bundle.add_preview("part2_figure_close_up", close_up, finale.figure.palette);
}

// Both bitmap fonts on one sheet, to look at.
void add_font_preview(AssetBundle& bundle) {
    IndexedImage sheet(320, 80, 0);
    Palette p;
    const Vec3 tones[7] = {{1, 0.95, 0.8},    {0.95, 0.75, 0.4},  {0.85, 0.6, 0.3},
                           {0.7, 0.45, 0.2},  {0.55, 0.32, 0.12}, {0.35, 0.18, 0.06},
                           {0.08, 0.04, 0.02}};
    for (int i = 0; i < 7; ++i) p[1 + i] = to_rgb6(tones[i]);
    p[8] = {40, 50, 63};
    p[9] = {8, 8, 24};
    const uint8_t banner[] = {1, 2, 3, 4, 5, 6, 7};
    auto big = make_banner_font();
    big.draw(sheet, "ABCDEFGHIJKLMNOPQRS", 2, 2, banner);
    big.draw(sheet, "TUVWXYZ 0123456789!?", 2, 20, banner);
    const uint8_t text[] = {8, 9};
    auto small = make_text_font();
    small.draw(sheet, "GREETINGS TO EVERY NIGHT TRAIN", 2, 44, text);
    small.draw(sheet, "AND ALL WHO RIDE IT: (C) 1993 - ETC.", 2, 56, text);
    bundle.add_preview("fonts", sheet, p);
}

}  // namespace

void make_part1_art(AssetBundle& bundle, RuleReport& report) {
    add_object_art(bundle, report);
    add_title_art(bundle, report);
    add_bounce_art(bundle, report);
    add_flip_art(bundle, report);
    add_parallax_art(bundle, report);
    add_terrain_art(bundle, report);
    add_finale_art(bundle, report);
    add_font_preview(bundle);
}

}  // namespace art
