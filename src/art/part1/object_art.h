#pragma once
#include <cstdint>
#include <vector>

#include "art/indexed_image.h"
#include "art/rule_report.h"

namespace art {

// The rotating object: glyph cells extruded to a slab 100 units deep.
struct ObjectGeometry {
    std::vector<int16_t> model;   // 112 x (x, y, z)
    std::vector<uint16_t> faces;  // 106 x 4 vertex indices
};

ObjectGeometry make_object_geometry();
// 200 rows of 112 vertex colours, lit per turn position.
std::vector<uint8_t> make_object_shades(const ObjectGeometry& geometry);
// 200 records of four points (x0..x3, y0..y3, z0..z3).
std::vector<int16_t> make_ball_track();
// 192 colours of the object's ramp.
std::vector<uint8_t> make_object_palette();

// The object at a turn position as the module draws it (previews only).
IndexedImage preview_object(const ObjectGeometry& geometry, const std::vector<uint8_t>& shades,
                            int turn);

void check_object_geometry(const ObjectGeometry& geometry, RuleReport& report);
void check_object_shades(const ObjectGeometry& geometry, const std::vector<uint8_t>& shades,
                         RuleReport& report);
void check_ball_track(const std::vector<int16_t>& track, RuleReport& report);

}  // namespace art
