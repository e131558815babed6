// The trail object: a sphere of radius 600 whose lower half is pushed up into a dent, as two
// poles and nine rings of 20 points, and its lighting for every whole degree of its tumble.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/part2/part2_art.h"

namespace art {

namespace {

constexpr int kRings = 9;
constexpr int kRingPoints = 20;
constexpr int kTrailVertices = 2 + kRings * kRingPoints;  // 182
constexpr int kTrailFaces = 200;
constexpr uint16_t kTopPole = 0;
constexpr uint16_t kBottomPole = kTrailVertices - 1;
constexpr int16_t kRingY[kRings] = {571, 485, 353, 185, 0, -243, -285, -93, 176};
constexpr int kAngles = 360;
constexpr int kLevelMin = 3;
constexpr int kLevelMax = 45;

uint16_t ring_point(int k, int j) {
    return uint16_t(1 + kRingPoints * (k - 1) + (j + kRingPoints) % kRingPoints);
}

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

void add_face(FaceModel& m, std::initializer_list<uint16_t> vertices) {
    m.face_list.push_back(uint16_t(m.records.size()));
    m.records.push_back(uint16_t(vertices.size()));
    m.records.insert(m.records.end(), vertices);
}

Vec3 vertex(const FaceModel& m, uint16_t v) {
    size_t n = m.vertices();
    return Vec3(m.xyz[v], m.xyz[n + v], m.xyz[2 * n + v]);
}

// The effect's turn: about y, then x, then z, all by the same angle, with the signs of its
// integer rotations.
Vec3 turn(Vec3 p, double a) {
    double s = std::sin(a), c = std::cos(a);
    p = Vec3(p.x * c + p.z * s, p.y, p.z * c - p.x * s);
    p = Vec3(p.x, p.y * c - p.z * s, p.y * s + p.z * c);
    return Vec3(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
}

// Outward vertex normals: the sum of the normals of the faces around each vertex.
std::vector<Vec3> vertex_normals(const FaceModel& m) {
    std::vector<Vec3> normals(m.vertices());
    for (uint16_t p : m.face_list) {
        uint16_t n = m.records[p];
        // Newell's normal, sound for triangles and for quads that are not quite flat.
        Vec3 face;
        for (uint16_t k = 0; k < n; ++k) {
            Vec3 a = vertex(m, m.records[p + 1 + k]), b = vertex(m, m.records[p + 1 + (k + 1) % n]);
            face += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                         (a.x - b.x) * (a.y + b.y));
        }
        for (uint16_t k = 1; k <= n; ++k) normals[m.records[p + k]] += face;
    }
    for (Vec3& v : normals) v = normalize(v);
    // Wound one way or the other, the top pole's normal points up out of the sphere.
    if (normals[kTopPole].y < 0)
        for (Vec3& v : normals) v = -v;
    return normals;
}

// Camera space: screen rows grow with y, the viewer looks along +z. The light stands above
// and to the left of the viewer.
int light_level(Vec3 normal) {
    const Vec3 to_light = normalize(Vec3(-0.45, -0.6, -0.66));
    const Vec3 to_viewer(0, 0, -1);
    const Vec3 halfway = normalize(to_light + to_viewer);
    double facing = dot(normal, to_light);
    double wrap = 0.5 + 0.5 * facing;
    double shine = std::pow(std::max(0.0, dot(normal, halfway)), 24);
    double f =
        std::clamp(0.55 * wrap * wrap + 0.3 * std::max(0.0, facing) + 0.25 * shine, 0.0, 1.0);
    return kLevelMin + int(std::lround(f * (kLevelMax - kLevelMin)));
}

}  // namespace

FaceModel make_trail_model() {
    FaceModel m;
    m.xyz.assign(kTrailVertices * 3, 0);
    auto set = [&](uint16_t v, int x, int y, int z) {
        m.xyz[v] = int16_t(x);
        m.xyz[kTrailVertices + v] = int16_t(y);
        m.xyz[2 * kTrailVertices + v] = int16_t(z);
    };
    set(kTopPole, 0, 600, 0);
    set(kBottomPole, 0, 300, 0);
    for (int k = 1; k <= kRings; ++k)
        for (int j = 0; j < kRingPoints; ++j) {
            double r = 600 * std::sin(radians(18.0 * k));
            set(ring_point(k, j), nearest_half_up(r * std::sin(radians(18.0 * j))), kRingY[k - 1],
                nearest_half_up(r * std::cos(radians(18.0 * j))));
        }
    for (int j = 0; j < kRingPoints; ++j)
        add_face(m, {kTopPole, ring_point(1, j), ring_point(1, j + 1)});
    for (int j = kRingPoints - 1; j >= 0; --j)
        add_face(m, {ring_point(kRings, j), ring_point(kRings, j - 1), kBottomPole});
    for (int k = 2; k <= kRings; ++k)
        for (int j = 0; j < kRingPoints; ++j)
            add_face(m, {ring_point(k, j), ring_point(k, j + 1), ring_point(k - 1, j + 1),
                         ring_point(k - 1, j)});
    return m;
}

void check_trail_model(const FaceModel& m, RuleReport& report) {
    const char* name = "trail_model";
    if (m.vertices() != kTrailVertices || m.face_list.size() != kTrailFaces) {
        report.fail(name, "%zu vertices and %zu faces, not 182 and 200", m.vertices(),
                    m.face_list.size());
        return;
    }
    Vec3 top = vertex(m, kTopPole), bottom = vertex(m, kBottomPole);
    if (!(top.x == 0 && top.y == 600 && top.z == 0 && bottom.x == 0 && bottom.y == 300 &&
          bottom.z == 0))
        report.fail(name, "the poles are not at (0, 600, 0) and (0, 300, 0)");
    // Ring 5 lies on the equator at full radius: point 5 at (600, 0, 0).
    Vec3 equator = vertex(m, ring_point(5, 5));
    if (!(equator.x == 600 && equator.y == 0 && equator.z == 0))
        report.fail(name, "ring 5 point 5 is not (600, 0, 0)");
    for (uint16_t p : m.face_list) {
        uint16_t n = m.records[p];
        if (n != 3 && n != 4) report.fail(name, "a face of %u vertices", n);
    }
}

std::vector<uint8_t> make_trail_light_table(const FaceModel& m) {
    std::vector<Vec3> normals = vertex_normals(m);
    std::vector<uint8_t> table;
    table.reserve(size_t(kAngles) * m.vertices());
    for (int a = 0; a < kAngles; ++a)
        for (const Vec3& n : normals) table.push_back(uint8_t(light_level(turn(n, radians(a)))));
    return table;
}

void check_trail_light_table(const FaceModel& m, const std::vector<uint8_t>& table,
                             RuleReport& report) {
    const char* name = "trail_light_table";
    size_t n = m.vertices();
    if (table.size() != kAngles * n) {
        report.fail(name, "%zu bytes, not 65520", table.size());
        return;
    }
    for (uint8_t level : table)
        if (level < kLevelMin || level > kLevelMax) {
            report.fail(name, "a level of %u, outside 3..45", level);
            return;
        }
    // Smooth: one degree of turn moves no vertex by more than a few levels.
    for (size_t a = 0; a < kAngles; ++a)
        for (size_t v = 0; v < n; ++v) {
            int now = table[a * n + v], next = table[((a + 1) % kAngles) * n + v];
            if (std::abs(now - next) > 4) {
                report.fail(name, "vertex %zu jumps from %d to %d after degree %zu", v, now, next,
                            a);
                return;
            }
        }
}

}  // namespace art
