#pragma once
#include <cstdint>
#include <vector>

#include "art/asset_bundle.h"
#include "art/indexed_image.h"
#include "art/palette.h"
#include "art/picture.h"
#include "art/rule_report.h"

namespace art {

// Makes, checks and adds part three's pictures and tables. Takes the hand-over palette from
// part two's unfold picture, which part two's art has already put into the bundle.
void make_part3_art(AssetBundle& bundle, RuleReport& report);

// --- box wall: which of the 11 x 7 boxes (row-major) carry the highlight ---
std::vector<bool> make_box_highlights();
std::vector<uint16_t> make_colour_slot_table(const std::vector<bool>& highlighted);
void check_colour_slot_table(const std::vector<uint16_t>& slots, RuleReport& report);

// --- mesh morph: clouds over the sea at night, pixels 0..107 in palette colours 0..127 ---
Picture make_morph_picture();
void check_morph_picture(const Picture& picture, RuleReport& report);

// --- jelly cube: the 128 x 384 texture and the palette of its four ramps ---
IndexedImage make_jelly_texture();
Palette jelly_preview_palette();
void check_jelly_texture(const IndexedImage& texture, RuleReport& report);
std::vector<uint16_t> make_wobble_frames();
void check_wobble_frames(const std::vector<uint16_t>& frames, RuleReport& report);

// --- picture pop-up: a ringed planet rising, 256 x 256, colour 0 black ---
Picture make_popup_picture();
void check_popup_picture(const Picture& picture, RuleReport& report);
// The stored file as the pop-up's reader finds it: CMAP at 40, BODY at 816, the body
// unpacking to the picture's first 64000 pixels.
void check_popup_file(const std::vector<uint8_t>& file, const Picture& picture, RuleReport& report);

}  // namespace art
