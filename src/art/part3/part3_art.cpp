#include "art/part3/part3_art.h"

#include <string>

#include "art/iff_pbm.h"
#include "art/palette_image.h"
#include "art/rle_pack.h"

namespace art {

namespace {

constexpr const char* kPart = "part3";

// The fade must start from exactly what part two leaves in the DAC: the palette at the start of
// its unfold picture's first block.
void add_handover_palette(AssetBundle& bundle, RuleReport& report) {
    const Asset* unfold = bundle.find("part2", "unfold_picture_block1");
    if (!unfold) {
        report.fail("handover_palette", "part two's unfold picture is not in the bundle");
        return;
    }
    std::vector<uint8_t> block = rle_unpack_stream(unfold->bytes);
    if (block.size() < 768) {
        report.fail("handover_palette",
                    "part two's unfold block is %zu bytes, shorter than a "
                    "palette",
                    block.size());
        return;
    }
    std::vector<uint8_t> palette(block.begin(), block.begin() + 768);
    for (uint8_t v : palette)
        if (v > 63) {
            report.fail("handover_palette", "a value %u is not a 6-bit DAC value", v);
            return;
        }
    bundle.add_bytes(kPart, "handover_palette", std::move(palette));
}

void add_box_wall_art(AssetBundle& bundle, RuleReport& report) {
    std::vector<bool> boxes = make_box_highlights();
    auto slots = make_colour_slot_table(boxes);
    check_colour_slot_table(slots, report);
    bundle.add_words(kPart, "colour_slot_table", std::span<const uint16_t>(slots));
    IndexedImage preview(11, 7);
    Palette colours;
    colours[0] = {12, 17, 32};
    colours[1] = {40, 8, 27};
    for (int i = 0; i < 77; ++i) preview.at(i % 11, i / 11) = boxes[size_t(i)] ? 1 : 0;
    bundle.add_preview("part3_box_highlights", preview, colours);
}

void add_morph_art(AssetBundle& bundle, RuleReport& report) {
    Picture picture = make_morph_picture();
    check_morph_picture(picture, report);
    auto bytes = palette_image_bytes(picture.palette, picture.image);
    bundle.add_bytes(kPart, "morph_picture", rle_pack_checked("morph_picture", bytes, report));
    bundle.add_preview("part3_morph_picture", picture.image, picture.palette);
}

void add_cube_art(AssetBundle& bundle, RuleReport& report) {
    IndexedImage texture = make_jelly_texture();
    check_jelly_texture(texture, report);
    bundle.add_bytes(kPart, "jelly_texture", texture.pixels);
    bundle.add_preview("part3_jelly_texture", texture, jelly_preview_palette());
    auto frames = make_wobble_frames();
    check_wobble_frames(frames, report);
    bundle.add_words(kPart, "wobble_frames", std::span<const uint16_t>(frames));
}

void add_popup_art(AssetBundle& bundle, RuleReport& report) {
    Picture picture = make_popup_picture();
    check_popup_picture(picture, report);
    std::vector<uint8_t> file = iff_pbm_bytes(picture.palette, picture.image);
    check_popup_file(file, picture, report);
    bundle.add_bytes(kPart, "popup_picture", std::move(file));
    bundle.add_preview("part3_popup_picture", picture.image, picture.palette);
}

}  // namespace

void make_part3_art(AssetBundle& bundle, RuleReport& report) {
    add_handover_palette(bundle, report);
    add_box_wall_art(bundle, report);
    add_morph_art(bundle, report);
    add_cube_art(bundle, report);
    add_popup_art(bundle, report);
}

}  // namespace art
