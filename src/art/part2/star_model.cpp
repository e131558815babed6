// The thick star: a pentagonal plate whose five rays are cut out, so that the star shows as
// the gaps around its solid centre. The front lies towards the viewer (negative z): the tips
// at z = -200, the inner corners nearer still at z = -400; the back mirrors the front.
#include <cmath>

#include "art/part2/part2_art.h"

namespace art {

namespace {

constexpr int kFrontVertices = 10;
constexpr int kStarVertices = 20;
constexpr int kStarFaces = 32;
constexpr double kTipRadius = 900;
// The regular pentagram's inner radius, so the cut-out rays are true star points.
constexpr double kCornerRadius = kTipRadius * 0.381966;
constexpr int16_t kTipZ = -200;
constexpr int16_t kCornerZ = -400;

// Around the star: tip, corner, tip, corner, ...
constexpr uint16_t kTips[5] = {0, 2, 3, 7, 8};
constexpr uint16_t kCorners[5] = {1, 4, 5, 6, 9};  // corner k lies between tips k and k + 1

uint16_t back(uint16_t v) {
    return uint16_t(v + kFrontVertices);
}

void add_face(FaceModel& m, std::initializer_list<uint16_t> vertices) {
    m.face_list.push_back(uint16_t(m.records.size()));
    m.records.push_back(uint16_t(vertices.size()));
    m.records.insert(m.records.end(), vertices);
}

}  // namespace

FaceModel make_star_model() {
    FaceModel m;
    m.xyz.assign(kStarVertices * 3, 0);
    auto set = [&](uint16_t v, double x, double y, int16_t z) {
        m.xyz[v] = int16_t(std::lround(x));
        m.xyz[kStarVertices + v] = int16_t(std::lround(y));
        m.xyz[2 * kStarVertices + v] = z;
        m.xyz[back(v)] = m.xyz[v];
        m.xyz[kStarVertices + back(v)] = m.xyz[kStarVertices + v];
        m.xyz[2 * kStarVertices + back(v)] = int16_t(-z);
    };
    for (int k = 0; k < 5; ++k) {
        // Tip 0 points along +x, which keeps every y within the star's frame of +-860.
        double tip = 2 * kPi * k / 5, corner = tip + kPi / 5;
        set(kTips[k], kTipRadius * std::cos(tip), -kTipRadius * std::sin(tip), kTipZ);
        set(kCorners[k], kCornerRadius * std::cos(corner), -kCornerRadius * std::sin(corner),
            kCornerZ);
    }
    auto tip = [](int k) { return kTips[(k + 5) % 5]; };
    auto corner = [](int k) { return kCorners[(k + 5) % 5]; };
    add_face(m, {kCorners[0], kCorners[1], kCorners[2], kCorners[3], kCorners[4]});
    for (int k = 0; k < 5; ++k) add_face(m, {tip(k), corner(k), tip(k + 1)});
    add_face(m, {back(kCorners[4]), back(kCorners[3]), back(kCorners[2]), back(kCorners[1]),
                 back(kCorners[0])});
    for (int k = 0; k < 5; ++k) add_face(m, {back(tip(k + 1)), back(corner(k)), back(tip(k))});
    for (int k = 0; k < 5; ++k) add_face(m, {tip(k), back(tip(k)), back(tip(k + 1)), tip(k + 1)});
    for (int k = 0; k < 5; ++k) {
        add_face(m, {tip(k), corner(k - 1), back(corner(k - 1)), back(tip(k))});
        add_face(m, {tip(k), back(tip(k)), back(corner(k)), corner(k)});
    }
    for (int k = 0; k < 5; ++k)
        add_face(m, {corner(k), back(corner(k)), back(corner(k + 1)), corner(k + 1)});
    return m;
}

void check_star_model(const FaceModel& star, RuleReport& report) {
    const char* name = "star_model";
    if (star.vertices() != kStarVertices || star.face_list.size() != kStarFaces) {
        report.fail(name, "%zu vertices and %zu faces, not 20 and 32", star.vertices(),
                    star.face_list.size());
        return;
    }
    for (int v = 0; v < kStarVertices; ++v) {
        int x = star.xyz[v], y = star.xyz[kStarVertices + v], z = star.xyz[2 * kStarVertices + v];
        int front = v % kFrontVertices;
        bool is_tip = front == 0 || front == 2 || front == 3 || front == 7 || front == 8;
        int want_z = (is_tip ? kTipZ : kCornerZ) * (v < kFrontVertices ? 1 : -1);
        if (z != want_z) report.fail(name, "vertex %d has z %d, not %d", v, z, want_z);
        if (x < -900 || x > 900 || y < -860 || y > 860)
            report.fail(name, "vertex %d at (%d, %d) is outside the star's frame", v, x, y);
        if (std::sqrt(double(x * x + y * y + z * z)) > 1051)
            report.fail(name, "vertex %d lies farther than 1051 from the centre", v);
    }
    for (uint16_t p : star.face_list) {
        uint16_t n = star.records[p];
        if (n < 3 || n > 5) report.fail(name, "a face of %u vertices", n);
        for (uint16_t k = 1; k <= n; ++k)
            if (star.records[p + k] >= kStarVertices)
                report.fail(name, "a face names vertex %u", star.records[p + k]);
    }
}

}  // namespace art
