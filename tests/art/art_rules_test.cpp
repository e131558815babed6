// The build-time checks: a picture or table that breaks its rule is reported by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "art/part1/object_art.h"
#include "art/part1/part1_art.h"

namespace {

struct BrokenCase {
    const char* what;
    std::function<void(art::RuleReport&)> check;
    const char* message;  // part of the expected report line
};

art::Picture flat_picture(int w, int h, uint8_t colour) {
    return {art::IndexedImage(w, h, colour), art::Palette{}};
}

TEST(ArtRules, BrokenArtIsReportedByName) {
    const std::vector<BrokenCase> cases = {
        {"flip colour past 234",
         [](art::RuleReport& r) {
             auto p = flat_picture(320, 200, 3);
             p.image.at(17, 4) = 235;
             art::check_flip_picture(p, r);
         },
         "flip_picture: pixel (17, 4) has colour 235"},
        {"title texel outside its colours",
         [](art::RuleReport& r) {
             auto p = art::Picture{art::IndexedImage(200, 80, 255), art::make_title_palette()};
             p.image.at(0, 1) = 7;
             art::check_spin_texture(p, r);
         },
         "spin_texture: pixel (0, 1) has colour 7"},
        {"bounce picture with a bright colour",
         [](art::RuleReport& r) {
             auto p = flat_picture(240, 150, 1);
             p.palette[5] = {61, 10, 10};
             art::check_bounce_picture(p, r);
         },
         "colour 5 has a component above 60"},
        {"tile with a grey texel",
         [](art::RuleReport& r) {
             art::IndexedImage tile(128, 128, 0);
             tile.at(3, 3) = 128;
             art::check_parallax_tile(tile, r);
         },
         "parallax_tile: a texel is 128"},
        {"terrain with a cliff",
         [](art::RuleReport& r) {
             art::IndexedImage map(78, 78, 1);
             for (int x = 0; x < 78; ++x) map.at(x, 50) = 15;  // a wall across every path
             art::check_height_map(map, r);
         },
         "height_map: frame"},
        {"terrain whose summits stay below the rising plain",
         [](art::RuleReport& r) {
             auto map = art::make_height_map();
             for (uint8_t& h : map.pixels) h = std::min<uint8_t>(h, 12);
             art::check_height_map(map, r);
         },
         "height_map: frame 0 is a bare plain"},
        {"figure outside its area",
         [](art::RuleReport& r) {
             auto art = art::make_finale_art();
             art.figure.image.at(100, 50) = 3;
             art::check_finale_art(art, r);
         },
         "figure_picture: pixel (100, 50)"},
        {"finale under a dim sky",
         [](art::RuleReport& r) {
             auto art = art::make_finale_art();
             for (uint8_t& level : art.levels.pixels) level = std::min<uint8_t>(level, 14);
             art::check_finale_art(art, r);
         },
         "finale_picture: level 15 covers 0.0%"},
        {"traveller drawn into the city",
         [](art::RuleReport& r) {
             auto art = art::make_finale_art();
             for (size_t i = 0; i < art.levels.pixels.size(); ++i)
                 if (art.figure.image.pixels[i]) art.levels.pixels[i] = 2;
             art::check_finale_art(art, r);
         },
         "finale_picture: the figure's outline shows in the city"},
        {"bounce apex moved",
         [](art::RuleReport& r) {
             auto rows = art::make_bounce_centre();
             rows[385] = 26;
             art::check_bounce_centre(rows, r);
         },
         "bounce_centre: apex entry 385"},
        {"shades spread too far on a face",
         [](art::RuleReport& r) {
             auto g = art::make_object_geometry();
             auto shades = art::make_object_shades(g);
             shades[g.faces[0]] = 58;
             shades[g.faces[1]] = 109;
             art::check_object_shades(g, shades, r);
         },
         "object_shades: face 0 spans 51 colours at turn 0"},
        {"ball out of range",
         [](art::RuleReport& r) {
             auto track = art::make_ball_track();
             track[30] = 700;
             art::check_ball_track(track, r);
         },
         "ball_track: word 30 is 700"},
    };
    for (const auto& c : cases) {
        art::RuleReport report;
        c.check(report);
        ASSERT_FALSE(report.ok()) << c.what;
        bool named = false;
        for (const auto& line : report.failures())
            named |= line.find(c.message) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << report.failures().front();
    }
}

TEST(ArtRules, ObjectFacesWoundBackwardsAreCaught) {
    auto g = art::make_object_geometry();
    art::RuleReport clean;
    art::check_object_geometry(g, clean);
    EXPECT_TRUE(clean.ok()) << clean.failures().front();
    std::swap(g.faces[60 * 4 + 1], g.faces[60 * 4 + 3]);  // a side quad turned inside out
    art::RuleReport report;
    art::check_object_geometry(g, report);
    ASSERT_FALSE(report.ok());
    EXPECT_NE(report.failures().front().find("face 60 is wound the wrong way"), std::string::npos)
        << report.failures().front();
}

}  // namespace
