#include "art/part2/part2_art.h"

#include <string>

#include "art/palette_image.h"
#include "art/rle_pack.h"

namespace art {

namespace {

constexpr const char* kPart = "part2";
constexpr size_t kUnfoldRowBytes = 180;
constexpr size_t kUnfoldHalfRows = 200;

void add_model(AssetBundle& bundle, const std::string& name, const FaceModel& model) {
    bundle.add_words(kPart, name + "_model", std::span<const int16_t>(model.xyz));
    bundle.add_words(kPart, name + "_faces", std::span<const uint16_t>(model.records));
    bundle.add_words(kPart, name + "_face_list", std::span<const uint16_t>(model.face_list));
}

void add_unfold_art(AssetBundle& bundle, RuleReport& report) {
    Picture picture = make_unfold_picture();
    check_unfold_picture(picture, report);
    // Block 1: the palette and rows 0..199; block 2: rows 200..399.
    auto image = palette_image_bytes(picture.palette, picture.image);
    size_t split = 768 + kUnfoldRowBytes * kUnfoldHalfRows;
    std::span<const uint8_t> bytes(image);
    bundle.add_bytes(kPart, "unfold_picture_block1",
                     rle_pack_checked("unfold_picture_block1", bytes.first(split), report));
    bundle.add_bytes(kPart, "unfold_picture_block2",
                     rle_pack_checked("unfold_picture_block2", bytes.subspan(split), report));
    bundle.add_words(kPart, "unfold_height_table",
                     std::span<const uint16_t>(make_unfold_height_table()));
    bundle.add_words(kPart, "unfold_brightness_table",
                     std::span<const uint16_t>(make_unfold_brightness_table()));
    bundle.add_preview("part2_unfold_picture", picture.image, picture.palette);
}

void add_crossfade_art(AssetBundle& bundle, RuleReport& report) {
    const Asset* figure = bundle.find(kPart, "figure_picture");
    if (!figure || figure->bytes.size() < 768) {
        report.fail("low_nibble_palette", "the figure picture is not in the bundle");
        return;
    }
    bundle.add_bytes(kPart, "low_nibble_palette", make_low_nibble_palette(figure->bytes));
}

void add_star_art(AssetBundle& bundle, RuleReport& report) {
    FaceModel star = make_star_model();
    check_star_model(star, report);
    add_model(bundle, "star", star);
    bundle.add_bytes(kPart, "star_shade_ramp", make_star_shade_ramp());
}

void add_trail_art(AssetBundle& bundle, RuleReport& report) {
    FaceModel model = make_trail_model();
    check_trail_model(model, report);
    auto lights = make_trail_light_table(model);
    check_trail_light_table(model, lights, report);
    add_model(bundle, "trail", model);
    bundle.add_bytes(kPart, "trail_light_table", std::move(lights));
    bundle.add_bytes(kPart, "colour_swing", make_colour_swing());
    bundle.add_bytes(kPart, "trail_grey_ramp", make_trail_grey_ramp());
    bundle.add_bytes(kPart, "trail_hue_palette", make_trail_hue_palette());
}

}  // namespace

void make_part2_art(AssetBundle& bundle, RuleReport& report) {
    check_part2_tables(report);
    add_crossfade_art(bundle, report);
    add_star_art(bundle, report);
    add_trail_art(bundle, report);
    add_unfold_art(bundle, report);
}

}  // namespace art
