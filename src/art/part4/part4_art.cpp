#include "art/part4/part4_art.h"

#include <string>

#include "art/palette_image.h"
#include "art/rle_pack.h"

namespace art {

namespace {

// A packed picture lives in its module's 64 KB segment beside the module's code and tables.
constexpr size_t kMaxStreamBytes = 60000;

std::vector<uint8_t> packed(const std::string& name, std::span<const uint8_t> bytes,
                            RuleReport& report) {
    auto stream = rle_pack_checked(name, bytes, report);
    if (stream.size() > kMaxStreamBytes)
        report.fail(name, "packed into %zu bytes, more than its module can hold", stream.size());
    return stream;
}

void add_window_art(AssetBundle& bundle, RuleReport& report) {
    Picture landscape = make_window_picture();
    check_window_picture(landscape, report);
    IndexedImage frame = make_frame_picture();
    check_frame_picture(frame, landscape.palette, report);
    bundle.add_bytes("part4", "window_picture",
                     palette_image_bytes(landscape.palette, landscape.image));
    bundle.add_bytes("part4", "frame_picture", frame.pixels);
    bundle.add_preview("part4_window_picture", landscape.image, landscape.palette);
    bundle.add_preview("part4_frame_picture", frame, landscape.palette);

    auto path = make_window_path();
    check_window_path(path, report);
    bundle.add_words("part4", "window_path", std::span<const uint16_t>(path));
    for (RemapKind kind : {RemapKind::fold, RemapKind::pinch, RemapKind::jitter, RemapKind::swirl,
                           RemapKind::wave}) {
        auto table = make_remap_table(kind);
        check_remap_table(kind, table, report);
        bundle.add_words("part4", remap_name(kind), std::span<const uint16_t>(table));
        bundle.add_preview(std::string("part4_") + remap_name(kind),
                           preview_remap(landscape.image, table, 50, 110), landscape.palette);
    }
}

void add_tunnel_art(AssetBundle& bundle, RuleReport& report) {
    Picture band = make_band_picture();
    check_band_picture(band, report);
    auto bytes = palette_image_bytes(band.palette, band.image);
    bundle.add_bytes("part4", "band_picture", packed("band_picture", bytes, report));
    bundle.add_bytes("part4", "band_palette", palette_bytes(band.palette, 16));
    bundle.add_preview("part4_band_picture", band.image, band.palette);

    auto x = make_tunnel_path_x();
    auto y = make_tunnel_path_y();
    check_tunnel_paths(x, y, report);
    bundle.add_words("part4", "tunnel_path_x", std::span<const int16_t>(x));
    bundle.add_words("part4", "tunnel_path_y", std::span<const int16_t>(y));
}

void add_end_art(AssetBundle& bundle, RuleReport& report) {
    Picture emblem = make_end_picture();
    check_end_picture(emblem, report);
    auto bytes = palette_image_bytes(emblem.palette, emblem.image);
    bundle.add_bytes("part4", "end_picture", packed("end_picture", bytes, report));
    bundle.add_bytes("part4", "end_palette", palette_bytes(emblem.palette));
    bundle.add_preview("part4_end_picture", emblem.image, emblem.palette);
}

}  // namespace

void make_part4_art(AssetBundle& bundle, RuleReport& report) {
    add_window_art(bundle, report);
    add_tunnel_art(bundle, report);
    add_end_art(bundle, report);
}

}  // namespace art
