#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "art/part1/object_art.h"
#include "art/part1/turn_maths.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr size_t kVertices = 112;
constexpr size_t kHalf = 56;
constexpr size_t kFaces = 106;
constexpr int32_t kSliver = 40;

std::array<uint16_t, 4> face(const ObjectGeometry& g, size_t f) {
    return {g.faces[f * 4], g.faces[f * 4 + 1], g.faces[f * 4 + 2], g.faces[f * 4 + 3]};
}

// Groups of front cells that share an edge (two vertices).
std::vector<size_t> cell_group_sizes(const ObjectGeometry& g, bool* groups_touch) {
    std::vector<int> group(25, -1);
    int groups = 0;
    auto shared = [&](size_t a, size_t b) {
        auto fa = face(g, a), fb = face(g, b);
        int n = 0;
        for (auto v : fa) n += int(std::count(fb.begin(), fb.end(), v));
        return n;
    };
    for (size_t start = 0; start < 25; ++start) {
        if (group[start] >= 0) continue;
        std::vector<size_t> todo = {start};
        group[start] = groups;
        while (!todo.empty()) {
            size_t c = todo.back();
            todo.pop_back();
            for (size_t o = 0; o < 25; ++o)
                if (group[o] < 0 && shared(c, o) >= 2) {
                    group[o] = groups;
                    todo.push_back(o);
                }
        }
        ++groups;
    }
    *groups_touch = false;
    for (size_t a = 0; a < 25; ++a)
        for (size_t b = 0; b < 25; ++b)
            if (group[a] != group[b] && shared(a, b) > 0) *groups_touch = true;
    std::vector<size_t> sizes(size_t(groups), 0);
    for (int k : group) ++sizes[size_t(k)];
    return sizes;
}

void check_layout(const ObjectGeometry& g, RuleReport& report) {
    for (size_t v = 0; v < kVertices; ++v) {
        int x = g.model[v * 3], y = g.model[v * 3 + 1], z = g.model[v * 3 + 2];
        if (x < -450 || x > 450 || y < -250 || y > 250 || (x + 450) % 100 || (y + 250) % 100)
            report.fail("object_model", "vertex %zu (%d, %d) is off the 100-unit grid", v, x, y);
        if (z != (v < kHalf ? 50 : -50)) report.fail("object_model", "vertex %zu has z = %d", v, z);
        if (v >= kHalf && (x != g.model[(v - kHalf) * 3] || y != g.model[(v - kHalf) * 3 + 1]))
            report.fail("object_model", "vertex %zu is not vertex %zu moved back", v, v - kHalf);
    }
    std::set<std::pair<int, int>> corners;
    for (size_t v = 0; v < kHalf; ++v) corners.insert({g.model[v * 3], g.model[v * 3 + 1]});
    if (corners.size() != kHalf) report.fail("object_model", "front vertices repeat a corner");

    for (size_t f = 0; f < 25; ++f) {
        auto front = face(g, f), back = face(g, f + 25);
        for (auto v : front)
            if (v >= kHalf) report.fail("object_faces", "front face %zu uses vertex %u", f, v);
        // The back face is the front one moved back and wound the other way round.
        std::array<uint16_t, 4> expected = {uint16_t(front[0] + kHalf), uint16_t(front[3] + kHalf),
                                            uint16_t(front[2] + kHalf), uint16_t(front[1] + kHalf)};
        bool same_cycle = false;
        for (int r = 0; r < 4; ++r) {
            std::rotate(expected.begin(), expected.begin() + 1, expected.end());
            same_cycle |= expected == back;
        }
        if (!same_cycle)
            report.fail("object_faces", "face %zu is not face %zu reversed at the back", f + 25, f);
    }
    for (size_t f = 50; f < kFaces; ++f) {
        auto q = face(g, f);
        int fronts = 0;
        for (auto v : q) fronts += v < kHalf;
        if (fronts != 2) report.fail("object_faces", "side face %zu is not a front-back strip", f);
    }
    bool touch = false;
    auto sizes = cell_group_sizes(g, &touch);
    if (sizes != std::vector<size_t>{11, 4, 10})
        report.fail("object_model", "cell groups are not of 11, 4 and 10 cells in face order");
    if (touch) report.fail("object_model", "two cell groups share a corner");
}

// The winding itself: (p1 - p0) x (p2 - p0) of every face must point into the slab, so that
// a face turned to the eye projects with a cross product <= 0.
void check_winding(const ObjectGeometry& g, RuleReport& report) {
    auto at = [&](uint16_t v) {
        return Vec3(g.model[v * 3u], g.model[v * 3u + 1], g.model[v * 3u + 2]);
    };
    auto inside = [&](Vec3 p) {
        if (std::fabs(p.z) >= 50) return false;
        for (size_t f = 0; f < 25; ++f) {
            auto q = face(g, f);
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (auto v : q) {
                x0 = std::min(x0, at(v).x), x1 = std::max(x1, at(v).x);
                y0 = std::min(y0, at(v).y), y1 = std::max(y1, at(v).y);
            }
            if (p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1) return true;
        }
        return false;
    };
    for (size_t f = 0; f < kFaces; ++f) {
        auto q = face(g, f);
        Vec3 n = normalize(cross(at(q[1]) - at(q[0]), at(q[2]) - at(q[0])));
        Vec3 centre = (at(q[0]) + at(q[1]) + at(q[2]) + at(q[3])) * 0.25;
        if (!inside(centre + n * 10) || inside(centre - n * 10))
            report.fail("object_faces", "face %zu is wound the wrong way", f);
    }
}

// Every turn position: faces towards the eye project with cross <= 0, faces turned away with
// cross > 0, and every point the module draws stays on the screen.
void check_turns(const ObjectGeometry& g, RuleReport& report) {
    auto track = make_ball_track();
    int failures = 0;
    for (int a = 0; a < 200 && failures < 8; ++a) {
        int16_t s = turn::turn_sine(a), c = turn::turn_sine(a + 50);
        std::array<int16_t, 116> X, Y, Z;
        for (size_t v = 0; v < kVertices; ++v) {
            X[v] = g.model[v * 3];
            Y[v] = g.model[v * 3 + 1];
            Z[v] = g.model[v * 3 + 2];
            turn::rotate_y(X[v], Z[v], s, c);
            turn::rotate_x(Y[v], Z[v], s, c);
        }
        for (size_t p = 0; p < 4; ++p) {
            X[112 + p] = track[size_t(a) * 12 + p];
            Y[112 + p] = track[size_t(a) * 12 + 4 + p];
            Z[112 + p] = track[size_t(a) * 12 + 8 + p];
        }
        std::array<turn::Screen, 116> S;
        for (size_t v = 0; v < 116; ++v) S[v] = turn::project_y_up(X[v], Y[v], Z[v]);
        for (size_t v = 0; v < 114; ++v) {
            int margin = v >= 112 ? 2 : 0;
            if (S[v].x < margin || S[v].x > 319 - margin || S[v].y < margin ||
                S[v].y > 199 - margin) {
                report.fail("object_model", "point %zu leaves the screen at turn %d", v, a);
                ++failures;
            }
        }
        for (size_t f = 0; f < kFaces; ++f) {
            auto q = face(g, f);
            int32_t cr = int32_t(S[q[1]].x - S[q[0]].x) * (S[q[2]].y - S[q[0]].y) -
                         int32_t(S[q[1]].y - S[q[0]].y) * (S[q[2]].x - S[q[0]].x);
            Vec3 p[4];
            for (int k = 0; k < 4; ++k) p[k] = Vec3(X[q[k]], Y[q[k]], Z[q[k]]);
            Vec3 outward = -normalize(cross(p[1] - p[0], p[2] - p[0]));
            Vec3 centre = (p[0] + p[1] + p[2] + p[3]) * 0.25;
            double facing = dot(outward, normalize(Vec3(0, 0, -8000) - centre));
            // Faces seen nearly edge on project to slivers whose sign the rounding decides.
            if ((facing > 0.05 && cr > kSliver) || (facing < -0.05 && cr < -kSliver)) {
                report.fail("object_faces", "face %zu is wound the wrong way at turn %d", f, a);
                ++failures;
            }
        }
    }
}

}  // namespace

void check_object_geometry(const ObjectGeometry& g, RuleReport& report) {
    if (g.model.size() != kVertices * 3 || g.faces.size() != kFaces * 4) {
        report.fail("object_model", "%zu vertices and %zu faces, not 112 and 106",
                    g.model.size() / 3, g.faces.size() / 4);
        return;
    }
    for (auto v : g.faces)
        if (v >= kVertices) {
            report.fail("object_faces", "vertex index %u out of range", v);
            return;
        }
    check_layout(g, report);
    check_winding(g, report);
    check_turns(g, report);
}

void check_object_shades(const ObjectGeometry& g, const std::vector<uint8_t>& shades,
                         RuleReport& report) {
    if (shades.size() != 200 * kVertices) {
        report.fail("object_shades", "%zu bytes, not 200 x 112", shades.size());
        return;
    }
    for (size_t i = 0; i < shades.size(); ++i)
        if (shades[i] < 58 || shades[i] > 109) {
            report.fail("object_shades", "row %zu vertex %zu is %u, outside 58..109", i / kVertices,
                        i % kVertices, shades[i]);
            return;
        }
    for (size_t a = 0; a < 200; ++a)
        for (size_t f = 0; f < kFaces; ++f) {
            auto q = face(g, f);
            const uint8_t* row = &shades[a * kVertices];
            int lo = 255, hi = 0;
            for (auto v : q) lo = std::min<int>(lo, row[v]), hi = std::max<int>(hi, row[v]);
            if (hi - lo > 46) {
                report.fail("object_shades", "face %zu spans %d colours at turn %zu", f, hi - lo,
                            a);
                return;
            }
        }
}

}  // namespace art
