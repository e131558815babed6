#include <algorithm>
#include <cmath>

#include "art/part1/object_art.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kTurns = 200;
constexpr int kDarkest = 58;
constexpr int kBrightest = 109;
constexpr int kMaxFaceSpread = 46;

Vec3 vertex_at(const ObjectGeometry& g, size_t v) {
    return Vec3(g.model[v * 3], g.model[v * 3 + 1], g.model[v * 3 + 2]);
}

// Smooth normals: each vertex takes the mean of the outward normals of its faces, so the
// slab's rims round off under Gouraud shading.
std::vector<Vec3> vertex_normals(const ObjectGeometry& g) {
    std::vector<Vec3> normals(g.model.size() / 3);
    for (size_t f = 0; f + 3 < g.faces.size(); f += 4) {
        Vec3 p0 = vertex_at(g, g.faces[f]), p1 = vertex_at(g, g.faces[f + 1]),
             p2 = vertex_at(g, g.faces[f + 2]);
        Vec3 outward = -normalize(cross(p1 - p0, p2 - p0));
        for (size_t k = 0; k < 4; ++k) normals[g.faces[f + k]] += outward;
    }
    for (auto& n : normals) n = normalize(n);
    return normals;
}

Vec3 turned(Vec3 n, double angle) {
    double s = std::sin(angle), c = std::cos(angle);
    Vec3 a(n.x * c + n.z * s, n.y, n.z * c - n.x * s);       // about y
    return Vec3(a.x, a.y * c - a.z * s, a.y * s + a.z * c);  // then about x
}

// A cool key light from the upper left in front, a highlight, and a faint rim from behind.
double lighting(Vec3 n) {
    const Vec3 key = normalize(Vec3(-0.8, 0.75, -0.9));
    const Vec3 eye(0, 0, -1);
    const Vec3 half = normalize(key + eye);
    double diffuse = std::max(0.0, dot(n, key));
    double highlight = std::pow(std::max(0.0, dot(n, half)), 28.0);
    double rim = std::pow(1.0 - std::fabs(n.z), 3.0) * 0.2;
    return 0.75 * std::pow(diffuse, 1.6) + 0.5 * highlight + rim;
}

void limit_face_spread(const ObjectGeometry& g, uint8_t* row) {
    for (int pass = 0; pass < 64; ++pass) {
        bool changed = false;
        for (size_t f = 0; f + 3 < g.faces.size(); f += 4) {
            auto lo = std::min(
                {row[g.faces[f]], row[g.faces[f + 1]], row[g.faces[f + 2]], row[g.faces[f + 3]]});
            auto hi = std::max(
                {row[g.faces[f]], row[g.faces[f + 1]], row[g.faces[f + 2]], row[g.faces[f + 3]]});
            int excess = hi - lo - kMaxFaceSpread;
            if (excess <= 0) continue;
            int up = (excess + 1) / 2, down = excess - up;
            for (size_t k = 0; k < 4; ++k) {
                uint8_t& c = row[g.faces[f + k]];
                if (c == lo)
                    c = uint8_t(c + up);
                else if (c == hi)
                    c = uint8_t(c - down);
            }
            changed = true;
        }
        if (!changed) return;
    }
}

}  // namespace

std::vector<uint8_t> make_object_shades(const ObjectGeometry& g) {
    auto normals = vertex_normals(g);
    const size_t n = normals.size();
    std::vector<uint8_t> shades(kTurns * n);
    for (int a = 0; a < kTurns; ++a) {
        uint8_t* row = &shades[size_t(a) * n];
        double angle = 2.0 * kPi * a / kTurns;
        for (size_t v = 0; v < n; ++v) {
            double light = lighting(turned(normals[v], angle));
            long c = std::lround(kDarkest + light * (kBrightest - kDarkest));
            row[v] = uint8_t(std::clamp<long>(c, kDarkest, kBrightest));
        }
        limit_face_spread(g, row);
    }
    return shades;
}

std::vector<uint8_t> make_object_palette() {
    std::vector<uint8_t> out;
    for (int k = 0; k < 192; ++k) {
        int red = k / 12;
        int green = std::min((k + 1) / 3, 63);
        int blue = std::min(k / 3 + (k % 3 == 1 ? 1 : 0), 63);
        if (k == 191) red = 15, green = 63, blue = 62;
        out.push_back(uint8_t(red));
        out.push_back(uint8_t(green));
        out.push_back(uint8_t(blue));
    }
    return out;
}

}  // namespace art
