#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "art/asset_bundle.h"
#include "art/indexed_image.h"
#include "art/palette.h"
#include "art/rule_report.h"

namespace art {

// Makes, checks and adds every picture and table of the credits part.
void make_credits_art(AssetBundle& bundle, RuleReport& report);

// --- opening fade ---
// The palette stored with part four's end picture, which the credits begin on.
std::vector<uint8_t> make_credits_handover_palette();

// --- corridor ---
inline constexpr int kBannerRows = 2928;
inline constexpr int kBannerTexels = 16;
inline constexpr int kBannerFirstText = 130;  // rows 0..129 and 2922..2927 stay blank
inline constexpr int kBannerLastText = 2921;
// 2928 rows of 16 texels (0..7), row by row: the greetings in bevelled letters between two
// dashed rails, running along the corridor walls.
std::vector<uint8_t> make_greetings_banner();
void check_greetings_banner(const std::vector<uint8_t>& banner, RuleReport& report);
// The base colours of the banner's eight texels (level 0 of the corridor's shades).
Palette corridor_preview_palette();

// --- shadow lights ---
std::vector<int16_t> make_bounce_in_offsets();  // 300 words, whole rows x 80
std::vector<int16_t> make_swing_out_offsets();  // 500 words
void check_display_offsets(const std::vector<int16_t>& bounce, const std::vector<int16_t>& swing,
                           RuleReport& report);

// One light's 200 precomputed frames in the stored layout.
struct LightTrack {
    std::vector<int16_t> blocks;          // the VertexBlocks back to back
    std::vector<uint16_t> block_offsets;  // 200 word positions into `blocks`
    std::vector<uint8_t> frames;          // 200 LightFrames of 84 bytes
};
struct LightTracks {
    LightTrack a;  // the object, light A's cube and A's shadows
    LightTrack b;  // light B's cube and B's shadows
};
inline constexpr int kLightFrames = 200;
inline constexpr int kLightFaces = 36;  // 0..23 the object, 24..35 a light's cube
// The 36 triangles of both passes, three vertex indices each.
std::vector<uint16_t> make_light_faces();
inline constexpr int kLightFrameBytes = 84;
LightTracks make_light_tracks();
void check_light_tracks(const LightTracks& tracks, RuleReport& report);

// --- credits ---
inline constexpr int kCreditsTextRows = 385;
inline constexpr int kCreditsTextWidth = 160;
// 320 x 200, every pixel 16 x h with h 0..13: a starry sky over hills.
IndexedImage make_credits_picture();
void check_credits_picture(const IndexedImage& picture, RuleReport& report);

// The credits text: 385 rows of 160 texels (0..15) and the blocks the scroll script shows.
struct TextBlock {
    int first_row;
    int rows;
};
struct CreditsText {
    IndexedImage rows;
    std::vector<TextBlock> blocks;
};
CreditsText make_credits_text();
void check_credits_text(const CreditsText& text, RuleReport& report);

// 1408 text row numbers, one per scroller tick (with the row phase added).
std::vector<uint16_t> make_scroll_script(const CreditsText& text);
void check_scroll_script(const CreditsText& text, const std::vector<uint16_t>& script,
                         RuleReport& report);

// 256 colours 16h + l mixing picture colour h and text colour l.
std::vector<uint8_t> make_credits_palette();
void check_credits_palette(const std::vector<uint8_t>& palette, RuleReport& report);

// Per screen row: the text row's width and the script phase.
struct RowProfile {
    std::vector<uint16_t> width;
    std::vector<uint16_t> phase;
};
RowProfile make_row_profile();
void check_row_profile(const RowProfile& profile, RuleReport& report);

}  // namespace art
