// Ridged mountains with broad valleys for the terrain flight: about a third of the map lies
// flat at level 1, a range of summits stands where the flight begins, and every slope is kept
// inside what the module's shading can take.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "art/noise.h"
#include "art/part1/part1_art.h"
#include "art/part1/terrain_shading.h"

namespace art {

namespace {

constexpr int kMap = 78;
constexpr int kLowest = 1;
constexpr int kHighest = 15;
constexpr double kFlatShare = 0.34;
constexpr uint32_t kSMin = 10400, kSMax = 60000;
constexpr int kColourMax = 47;
constexpr int kPlainHeight = 256;  // where every cell the rise covers stays
// Frames to hold the ranges for: the window's own (rising landscape included) and every
// path entry at full height, so a window the clock overtakes is covered as well.
constexpr int kCheckedFrames = 96 + terrain::kPathEntries;

int wrap(int v) {
    return ((v % kMap) + kMap) % kMap;
}

std::vector<double> ridged_field() {
    std::vector<double> field(kMap * kMap);
    for (int y = 0; y < kMap; ++y)
        for (int x = 0; x < kMap; ++x) {
            double u = x * 6.0 / kMap, v = y * 6.0 / kMap;
            double ridges = ridged_fbm(u, v, 2741, 4, 0.5, 6);
            double mass = fbm(u * 0.5, v * 0.5, 919, 2, 0.5, 3) * 0.5 + 0.5;
            field[size_t(y * kMap + x)] = ridges * (0.35 + 0.9 * mass);
        }
    return field;
}

// A range of summits along the flight's first leg. While the landscape rises out of the plain
// only the map's highest cells show, so these stand where the flight begins and where it goes
// next, each lower than the one before as more of the ground comes up.
struct Summit {
    double x, y, level, radius;
};
constexpr Summit kSummits[] = {{44, 42, 16, 4},     {55, 30, 15.5, 3.5}, {61, 22, 15.5, 4},
                               {52, 14, 14.5, 3.5}, {44, 6, 14.5, 4},    {35, 12, 13.5, 3.5},
                               {26, 22, 13.5, 4}};

// The shorter way round the wrapping map.
double torus_offset(double d) {
    return d - kMap * std::round(d / kMap);
}

// Lifts a level toward the summits near it, ridged so their flanks keep the range's crests.
double lift_to_summits(int x, int y, double level) {
    double ridges = ridged_fbm(x * 6.0 / kMap, y * 6.0 / kMap, 77, 3, 0.5, 6);
    for (const Summit& s : kSummits) {
        double dx = torus_offset(x - s.x), dy = torus_offset(y - s.y);
        double reach = std::exp(-(dx * dx + dy * dy) / (2 * s.radius * s.radius));
        double lift = (s.level - level) * reach * (0.6 + 0.7 * ridges);
        if (lift > 0) level += lift;
    }
    return level;
}

// Levels from the field: the lowest third flat, the rest spread up to the top level.
IndexedImage levels_from(const std::vector<double>& field) {
    std::vector<double> sorted = field;
    std::sort(sorted.begin(), sorted.end());
    double flat = sorted[size_t(kFlatShare * double(sorted.size()))];
    double top = sorted.back();
    IndexedImage map(kMap, kMap);
    for (int y = 0; y < kMap; ++y)
        for (int x = 0; x < kMap; ++x) {
            double t = std::max(0.0, (field[size_t(y * kMap + x)] - flat) / (top - flat));
            double level = lift_to_summits(x, y, kLowest + (kHighest - kLowest) * std::pow(t, 0.8));
            map.at(x, y) = uint8_t(std::clamp(int(std::lround(level)), kLowest, kHighest));
        }
    return map;
}

// Slopes the module cannot draw well. The grid is drawn nearest row first without a depth
// sort, so a slope that falls away from the viewer faster than the rows recede would be
// painted over by the ground behind it: falls toward the horizon stay within 2 levels per
// row. Rises stay within 3 (steeper faces turned to the viewer break the shading's ranges)
// and side slopes within 3.
bool limit_slopes(IndexedImage& map) {
    bool changed = false;
    for (int y = 0; y < kMap; ++y)
        for (int x = 0; x < kMap; ++x) {
            uint8_t& here = map.at(x, y);
            int ahead = map.at(x, wrap(y - 1)), behind = map.at(x, wrap(y + 1));
            int left = map.at(wrap(x - 1), y), right = map.at(wrap(x + 1), y);
            int cap = std::min({ahead + 3, behind + 2, left + 3, right + 3});
            if (here > cap) {
                here = uint8_t(std::max(cap, kLowest));
                changed = true;
            }
        }
    return changed;
}

void lower(IndexedImage& map, int x, int y) {
    uint8_t& h = map.at(wrap(x), wrap(y));
    if (h > kLowest) --h;
}

// Simulates every checked frame and mends the map where a range is broken: too bright a
// vertex comes down a level, and so does the top corner of a triangle that is too steep or
// seen exactly edge on. Returns whether the map was changed.
bool repair_pass(IndexedImage& map) {
    bool changed = false;
    const auto& tri = terrain::triangles();
    for (int k = 0; k < kCheckedFrames; ++k) {
        terrain::Frame f = terrain::shade_frame(map, k);
        terrain::Origin o = terrain::path_entry(k);
        auto cell = [&](int v) {
            return std::pair{o.column + v % terrain::kGrid, o.row + v / terrain::kGrid};
        };
        for (int v = 0; v < terrain::kGrid * terrain::kGrid; ++v)
            if (f.colour[v] > kColourMax) {
                auto [x, y] = cell(v);
                lower(map, x, y);
                changed = true;
            }
        for (int t = 0; t < 200; ++t) {
            if (f.s[t] >= kSMin && f.s[t] <= kSMax) continue;
            int best = tri[size_t(t * 3)];
            for (int i = 1; i < 3; ++i) {
                int v = tri[size_t(t * 3 + i)];
                if (f.heights[v] > f.heights[best]) best = v;
            }
            auto [x, y] = cell(best);
            lower(map, x, y);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

IndexedImage make_height_map() {
    IndexedImage map = levels_from(ridged_field());
    while (limit_slopes(map)) {
    }
    for (int pass = 0; pass < 200 && repair_pass(map); ++pass) {
    }
    return map;
}

void check_height_map(const IndexedImage& map, RuleReport& report) {
    const char* name = "height_map";
    if (map.width != kMap || map.height != kMap) {
        report.fail(name, "%dx%d, not 78x78", map.width, map.height);
        return;
    }
    int flat = 0;
    for (uint8_t v : map.pixels) {
        if (v < kLowest || v > kHighest) {
            report.fail(name, "a height is %u, outside 1..15", v);
            return;
        }
        flat += v == kLowest;
    }
    if (flat < int(map.pixels.size()) / 5 || flat > int(map.pixels.size()) / 2)
        report.fail(name, "%d cells at level 1: the plains should be about a third", flat);
    terrain::Frame before{};
    for (int k = 0; k < kCheckedFrames; ++k) {
        terrain::Frame f = terrain::shade_frame(map, k);
        // While the landscape rises, only cells above the rise stand out of the plain: some
        // must, or the flight starts over a still, empty field.
        if (*std::max_element(std::begin(f.heights), std::end(f.heights)) <= kPlainHeight) {
            report.fail(name, "frame %d is a bare plain", k);
            return;
        }
        if (k > 0 &&
            std::equal(std::begin(f.screen_y), std::end(f.screen_y), std::begin(before.screen_y)) &&
            std::equal(std::begin(f.colour), std::end(f.colour), std::begin(before.colour))) {
            report.fail(name, "frames %d and %d look the same", k - 1, k);
            return;
        }
        before = f;
        for (int t = 0; t < 200; ++t)
            if (f.s[t] < kSMin || f.s[t] > kSMax) {
                report.fail(name, "frame %d triangle %d: normal length %u outside 10400..60000", k,
                            t, f.s[t]);
                return;
            }
        for (int v = 0; v < terrain::kGrid * terrain::kGrid; ++v)
            if (f.colour[v] > kColourMax) {
                report.fail(name, "frame %d vertex %d: colour %u above 47", k, v, f.colour[v]);
                return;
            }
    }
}

}  // namespace art
