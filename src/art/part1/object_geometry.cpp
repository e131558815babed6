#include <array>
#include <map>
#include <utility>

#include "art/part1/object_art.h"
#include "art/vec.h"

namespace art {

namespace {

// Three glyphs on a 9 x 5 grid of 100-unit cells, seen from the front: an emblem "E I E"
// mirrored about its centre (the right glyph's middle bar is short).
constexpr std::array<const char*, 5> kGlyphRows = {
    "###...###", "#...#...#", "###.#..##", "#...#...#", "###.#.###",
};

constexpr int kCols = 9;
constexpr int kRows = 5;
constexpr int kCell = 100;
constexpr int kHalfDepth = 50;

bool filled(int c, int r) {
    if (c < 0 || r < 0 || c >= kCols || r >= kRows) return false;
    return kGlyphRows[size_t(r)][c] == '#';
}

// Glyph groups left to right; cells of each group in reading order.
std::vector<std::vector<std::pair<int, int>>> cell_groups() {
    std::vector<std::vector<std::pair<int, int>>> groups;
    const std::array<std::pair<int, int>, 3> column_ranges = {{{0, 2}, {4, 4}, {6, 8}}};
    for (auto [c0, c1] : column_ranges) {
        std::vector<std::pair<int, int>> cells;
        for (int r = 0; r < kRows; ++r)
            for (int c = c0; c <= c1; ++c)
                if (filled(c, r)) cells.push_back({c, r});
        groups.push_back(cells);
    }
    return groups;
}

// Grid corner (gc, gr) to model x and y; y points up.
Vec3 corner_position(int gc, int gr, int z) {
    return Vec3(-450 + kCell * gc, 250 - kCell * gr, z);
}

struct Builder {
    ObjectGeometry g;
    std::map<std::pair<int, int>, uint16_t> index;

    uint16_t vertex(int gc, int gr) {
        auto [it, inserted] = index.try_emplace({gc, gr}, uint16_t(index.size()));
        return it->second;
    }

    Vec3 position(uint16_t v) const {
        return Vec3(g.model[v * 3u], g.model[v * 3u + 1], g.model[v * 3u + 2]);
    }

    // Appends a quad wound so that (p1 - p0) x (p2 - p0) points into the object: a face
    // that faces the viewer then projects with a cross product <= 0.
    void quad(std::array<uint16_t, 4> v, Vec3 outward) {
        Vec3 n = cross(position(v[1]) - position(v[0]), position(v[2]) - position(v[0]));
        if (dot(n, outward) > 0) std::swap(v[1], v[3]);
        g.faces.insert(g.faces.end(), v.begin(), v.end());
    }
};

}  // namespace

ObjectGeometry make_object_geometry() {
    Builder b;
    auto groups = cell_groups();
    for (const auto& cells : groups)
        for (auto [c, r] : cells) {
            b.vertex(c, r);
            b.vertex(c + 1, r);
            b.vertex(c + 1, r + 1);
            b.vertex(c, r + 1);
        }
    const size_t front = b.index.size();
    b.g.model.assign(front * 6, 0);
    for (auto [key, v] : b.index) {
        Vec3 p = corner_position(key.first, key.second, kHalfDepth);
        for (int side = 0; side < 2; ++side) {
            size_t at = (v + side * front) * 3;
            b.g.model[at] = int16_t(p.x);
            b.g.model[at + 1] = int16_t(p.y);
            b.g.model[at + 2] = int16_t(side ? -kHalfDepth : kHalfDepth);
        }
    }
    auto back = [&](uint16_t v) { return uint16_t(v + front); };

    for (int side = 0; side < 2; ++side)
        for (const auto& cells : groups)
            for (auto [c, r] : cells) {
                std::array<uint16_t, 4> v = {b.vertex(c, r), b.vertex(c + 1, r),
                                             b.vertex(c + 1, r + 1), b.vertex(c, r + 1)};
                if (side) {
                    for (auto& i : v) i = back(i);
                }
                b.quad(v, Vec3(0, 0, side ? -1 : 1));
            }

    // Side quads along each boundary edge of each cell.
    struct Edge {
        int dc, dr;          // neighbour direction
        int a0, a1, b0, b1;  // corner offsets of the edge's two ends
    };
    const std::array<Edge, 4> edges = {
        {{0, -1, 0, 0, 1, 0}, {1, 0, 1, 0, 1, 1}, {0, 1, 1, 1, 0, 1}, {-1, 0, 0, 1, 0, 0}}};
    for (const auto& cells : groups)
        for (auto [c, r] : cells)
            for (const Edge& e : edges) {
                if (filled(c + e.dc, r + e.dr)) continue;
                uint16_t a = b.vertex(c + e.a0, r + e.a1);
                uint16_t bb = b.vertex(c + e.b0, r + e.b1);
                b.quad({a, bb, back(bb), back(a)}, Vec3(e.dc, -e.dr, 0));
            }
    return b.g;
}

}  // namespace art
