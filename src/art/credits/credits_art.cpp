#include "art/credits/credits_art.h"

#include <string>

#include "art/part4/part4_art.h"
#include "art/rle_pack.h"

namespace art {

namespace {

constexpr const char* kPart = "credits";

void add_fade_art(AssetBundle& bundle, RuleReport& report) {
    auto handover = make_credits_handover_palette();
    if (const Asset* stored = bundle.find("part4", "end_palette");
        stored && stored->bytes != handover)
        report.fail("handover_palette", "differs from the palette part four leaves");
    bundle.add_bytes(kPart, "handover_palette", handover);
}

void add_corridor_art(AssetBundle& bundle, RuleReport& report) {
    auto banner = make_greetings_banner();
    check_greetings_banner(banner, report);
    bundle.add_bytes(kPart, "greetings_banner",
                     rle_pack_checked("greetings_banner", banner, report));
    // Along the corridor as a strip, cut into pieces of 488 rows laid one under the other.
    constexpr int kPiece = 488;
    IndexedImage strip(kPiece, kBannerTexels * 6 + 5, 0);
    for (int row = 0; row < kBannerRows; ++row)
        for (int t = 0; t < kBannerTexels; ++t)
            strip.at(row % kPiece, (row / kPiece) * (kBannerTexels + 1) + t) =
                banner[size_t(row) * kBannerTexels + size_t(t)];
    bundle.add_preview("credits_greetings_banner", strip, corridor_preview_palette());
}

void add_shadow_lights_art(AssetBundle& bundle, RuleReport& report) {
    auto bounce = make_bounce_in_offsets();
    auto swing = make_swing_out_offsets();
    check_display_offsets(bounce, swing, report);
    bundle.add_words(kPart, "bounce_in_offsets", std::span<const int16_t>(bounce));
    bundle.add_words(kPart, "swing_out_offsets", std::span<const int16_t>(swing));
    auto faces = make_light_faces();
    bundle.add_words(kPart, "light_faces", std::span<const uint16_t>(faces));
    LightTracks tracks = make_light_tracks();
    check_light_tracks(tracks, report);
    for (auto [track, name] : {std::pair{&tracks.a, "light_a"}, std::pair{&tracks.b, "light_b"}}) {
        bundle.add_words(kPart, std::string(name) + "_blocks",
                         std::span<const int16_t>(track->blocks));
        bundle.add_words(kPart, std::string(name) + "_block_offsets",
                         std::span<const uint16_t>(track->block_offsets));
        bundle.add_bytes(kPart, std::string(name) + "_frames", track->frames);
    }
}

void add_scroller_art(AssetBundle& bundle, RuleReport& report) {
    IndexedImage picture = make_credits_picture();
    check_credits_picture(picture, report);
    bundle.add_bytes(kPart, "credits_picture",
                     rle_pack_checked("credits_picture", picture.pixels, report));
    CreditsText text = make_credits_text();
    check_credits_text(text, report);
    bundle.add_bytes(kPart, "credits_text",
                     rle_pack_checked("credits_text", text.rows.pixels, report));
    auto script = make_scroll_script(text);
    check_scroll_script(text, script, report);
    bundle.add_words(kPart, "scroll_script", std::span<const uint16_t>(script));
    RowProfile profile = make_row_profile();
    check_row_profile(profile, report);
    bundle.add_words(kPart, "row_width", std::span<const uint16_t>(profile.width));
    bundle.add_words(kPart, "row_phase", std::span<const uint16_t>(profile.phase));
    auto palette = make_credits_palette();
    check_credits_palette(palette, report);
    bundle.add_bytes(kPart, "credits_palette", palette);

    Palette shown = palette_from_bytes(palette);
    bundle.add_preview("credits_picture", picture, shown);
    IndexedImage lit_text = text.rows;
    for (uint8_t& p : lit_text.pixels) p = uint8_t(0x20 | p);  // over the darkest sky colour
    bundle.add_preview("credits_text", lit_text, shown);
}

}  // namespace

std::vector<uint8_t> make_credits_handover_palette() {
    return palette_bytes(make_end_picture().palette);
}

void make_credits_art(AssetBundle& bundle, RuleReport& report) {
    add_fade_art(bundle, report);
    add_corridor_art(bundle, report);
    add_shadow_lights_art(bundle, report);
    add_scroller_art(bundle, report);
}

}  // namespace art
