#pragma once
#include <cstdint>
#include <vector>

#include "art/asset_bundle.h"
#include "art/indexed_image.h"
#include "art/palette.h"
#include "art/picture.h"
#include "art/rule_report.h"

namespace art {

// Makes, checks and adds part two's pictures, models, palettes and tables. Reads the figure
// picture that part one's art has already put into the bundle.
void make_part2_art(AssetBundle& bundle, RuleReport& report);

// --- the unfolding picture: 180 x 400, colours 1..255, colour 0 black ---
Picture make_unfold_picture();
void check_unfold_picture(const Picture& picture, RuleReport& report);

// --- models: three arrays X, Y, Z; faces as counted records and word offsets to them ---
struct FaceModel {
    std::vector<int16_t> xyz;         // X of every vertex, then Y, then Z
    std::vector<uint16_t> records;    // count, then that many vertex indices, per face
    std::vector<uint16_t> face_list;  // word offset of each face's record
    size_t vertices() const { return xyz.size() / 3; }
};

FaceModel make_star_model();
void check_star_model(const FaceModel& star, RuleReport& report);

FaceModel make_trail_model();
void check_trail_model(const FaceModel& model, RuleReport& report);
// 360 rows of one light level (3..45) per vertex, row a for the model turned by a degrees.
std::vector<uint8_t> make_trail_light_table(const FaceModel& model);
void check_trail_light_table(const FaceModel& model, const std::vector<uint8_t>& table,
                             RuleReport& report);

// --- palettes and tables given by their formulas ---
std::vector<uint8_t> make_star_shade_ramp();           // 64 colours for 16..79
std::vector<uint8_t> make_trail_grey_ramp();           // 128 colours for 128..255
std::vector<uint8_t> make_trail_hue_palette();         // 128 colours
std::vector<uint8_t> make_colour_swing();              // 600 signed bytes
std::vector<uint16_t> make_unfold_height_table();      // 150 words
std::vector<uint16_t> make_unfold_brightness_table();  // 150 words
// Colour i = colour (i AND 15) of the figure picture's palette (its first 48 bytes).
std::vector<uint8_t> make_low_nibble_palette(const std::vector<uint8_t>& figure_block);
void check_part2_tables(RuleReport& report);

// The nearest integer with exact halves going up, robust to the last bit of a double.
int nearest_half_up(double value);

}  // namespace art
