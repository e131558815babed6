#pragma once
#include <cstdint>
#include <vector>

#include "art/asset_bundle.h"
#include "art/indexed_image.h"
#include "art/palette.h"
#include "art/picture.h"
#include "art/rule_report.h"

namespace art {

// Makes, checks and adds every picture and table of part four.
void make_part4_art(AssetBundle& bundle, RuleReport& report);

// The lens window's two pictures share one palette: the landscape in 0..197, the brass
// frame in 198..228.
inline constexpr int kLandscapeColours = 198;
inline constexpr int kBrassFirst = 198;
inline constexpr int kBrassColours = 31;
// The window in the frame: x 110..209, y 50..149.
inline constexpr int kWindowLeft = 110, kWindowTop = 50, kWindowSize = 100;

Picture make_window_picture();  // palette holds the brass ramp too
void check_window_picture(const Picture& picture, RuleReport& report);
IndexedImage make_frame_picture();
void check_frame_picture(const IndexedImage& frame, const Palette& palette, RuleReport& report);

std::vector<uint16_t> make_window_path();
void check_window_path(const std::vector<uint16_t>& path, RuleReport& report);

// The five remap tables in the order the window shows them.
enum class RemapKind { fold, pinch, jitter, swirl, wave };
std::vector<uint16_t> make_remap_table(RemapKind kind);
void check_remap_table(RemapKind kind, const std::vector<uint16_t>& table, RuleReport& report);
const char* remap_name(RemapKind kind);
// The window as a table shows the landscape's region at `corner` (previews only).
IndexedImage preview_remap(const IndexedImage& landscape, const std::vector<uint16_t>& table,
                           int corner_row, int corner_column);

Picture make_band_picture();  // 320 x 200, rows 100..199 empty
void check_band_picture(const Picture& band, RuleReport& report);

std::vector<int16_t> make_tunnel_path_x();
std::vector<int16_t> make_tunnel_path_y();
void check_tunnel_paths(const std::vector<int16_t>& x, const std::vector<int16_t>& y,
                        RuleReport& report);

Picture make_end_picture();  // 186 x 200
void check_end_picture(const Picture& emblem, RuleReport& report);

}  // namespace art
