// The shadow lights' animation, 200 frames that loop: a cube with a low pyramid raised on each
// side tumbles in the middle, lit by two small glowing cubes that bob up and down on either
// side of it. Per frame and light the generator stores the projected vertices, a flat-shading
// intensity per face and, for every face that the viewer sees but that light cannot reach,
// that face as a shadow polygon. The object is convex (its pyramids are lower than half a cube
// edge), so the faces turned toward the viewer never overlap and need no sorting, and a face
// is in a light's shadow exactly when it is turned away from that light.
#include <array>
#include <cmath>

#include "art/credits/credits_art.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kObjectVertices = 14;  // 8 corners, then the 6 apexes
constexpr int kObjectFaces = 24;
constexpr int kCubeFirst = 14;     // a light cube's vertices 14..21
constexpr double kApex = 1.7;      // apex height over a side, in half edges (convex below 2)
constexpr double kCubeSize = 0.3;  // light cube half edge
constexpr double kCamera = 10.0;   // distance of the eye in front of the object
constexpr double kFocal = 280.0;
constexpr double kCentreX = 156, kCentreY = 82;
constexpr int kMaxX = 311, kMaxY = 164;

constexpr uint16_t kFaces[kLightFaces][3] = {
    {0, 8, 2},    {4, 8, 0},    {6, 8, 4},    {2, 8, 6},    {1, 9, 5},    {5, 9, 7},
    {7, 9, 3},    {3, 9, 1},    {0, 10, 4},   {4, 10, 5},   {5, 10, 1},   {1, 10, 0},
    {3, 11, 7},   {7, 11, 6},   {6, 11, 2},   {2, 11, 3},   {0, 12, 1},   {1, 12, 3},
    {3, 12, 2},   {2, 12, 0},   {5, 13, 4},   {4, 13, 6},   {6, 13, 7},   {7, 13, 5},
    {15, 16, 14}, {16, 15, 17}, {17, 15, 19}, {17, 19, 21}, {18, 19, 14}, {19, 15, 14},
    {20, 21, 18}, {21, 19, 18}, {16, 18, 14}, {16, 20, 18}, {21, 20, 16}, {17, 21, 16}};

double phase(int f, double turns) {
    return 2 * kPi * turns * f / kLightFrames;
}

// Corner i has x from bit 0, y from bit 1, z from bit 2.
Vec3 corner(int i, double size) {
    return {i & 1 ? size : -size, i & 2 ? size : -size, i & 4 ? size : -size};
}

Vec3 turn(Vec3 p, double yaw, double pitch, double roll) {
    double c = std::cos(roll), s = std::sin(roll);
    p = {c * p.x - s * p.y, s * p.x + c * p.y, p.z};
    c = std::cos(yaw), s = std::sin(yaw);
    p = {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
    c = std::cos(pitch), s = std::sin(pitch);
    return {p.x, c * p.y - s * p.z, s * p.y + c * p.z};
}

// Vertices 0..21 of one frame in the world: the object's 14, then one light's cube around it.
struct Scene {
    std::array<Vec3, 22> vertex;
    Vec3 light;
};

std::array<Vec3, kObjectVertices> object_vertices(int f) {
    static constexpr Vec3 kApexes[6] = {{-kApex, 0, 0}, {kApex, 0, 0},  {0, -kApex, 0},
                                        {0, kApex, 0},  {0, 0, -kApex}, {0, 0, kApex}};
    std::array<Vec3, kObjectVertices> v;
    double yaw = phase(f, 1), roll = -phase(f, 1), pitch = 0.45 + 0.25 * std::sin(phase(f, 2));
    for (int i = 0; i < 8; ++i) v[size_t(i)] = turn(corner(i, 1.0), yaw, pitch, roll);
    for (int i = 0; i < 6; ++i) v[size_t(8 + i)] = turn(kApexes[i], yaw, pitch, roll);
    return v;
}

// Light A on the left, light B on the right, half a turn apart in their bobbing, both in
// front of the object so that the faces toward the viewer catch their light.
Vec3 light_position(int f, bool light_b) {
    double p = phase(f, 1) + (light_b ? kPi : 0);
    double side = light_b ? 1 : -1;
    return {side * (3.0 + 0.1 * std::sin(2 * p)), 1.2 * std::sin(p + 0.5),
            -2.0 + 0.8 * std::cos(p)};
}

Scene scene(int f, bool light_b) {
    Scene s;
    auto object = object_vertices(f);
    for (int i = 0; i < kObjectVertices; ++i) s.vertex[size_t(i)] = object[size_t(i)];
    s.light = light_position(f, light_b);
    double spin = phase(f, 3) * (light_b ? -1 : 1);
    for (int i = 0; i < 8; ++i)
        s.vertex[size_t(kCubeFirst + i)] = s.light + turn(corner(i, kCubeSize), spin, 0.6, 0.3);
    return s;
}

struct Pair {
    int16_t x, y;
};

Pair project(Vec3 p) {
    double d = p.z + kCamera;
    return {int16_t(std::lround(kCentreX + kFocal * p.x / d)),
            int16_t(std::lround(kCentreY - kFocal * p.y / d))};
}

// Outward normal of face k: the triangle's normal, turned away from the solid's centre.
Vec3 outward_normal(const Scene& s, int k, Vec3 centre) {
    Vec3 a = s.vertex[kFaces[k][0]], b = s.vertex[kFaces[k][1]], c = s.vertex[kFaces[k][2]];
    Vec3 n = normalize(cross(b - a, c - a));
    return dot(n, (a + b + c) / 3 - centre) < 0 ? -n : n;
}

Vec3 face_centre(const Scene& s, int k) {
    return (s.vertex[kFaces[k][0]] + s.vertex[kFaces[k][1]] + s.vertex[kFaces[k][2]]) / 3;
}

Vec3 centre_of(const Scene& s, int k) {
    return k < kObjectFaces ? Vec3() : s.light;
}

bool faces_viewer(const Scene& s, int k) {
    Vec3 eye(0, 0, -kCamera);
    return dot(outward_normal(s, k, centre_of(s, k)), eye - face_centre(s, k)) > 0;
}

// Object faces: 21 of fill light and up to 42 more from the light; the cubes glow by
// themselves, brightest where they face the viewer.
uint8_t intensity(const Scene& s, int k) {
    if (!faces_viewer(s, k)) return 0;
    Vec3 n = outward_normal(s, k, centre_of(s, k));
    if (k < kObjectFaces) {
        double lit = std::max(0.0, dot(n, normalize(s.light - face_centre(s, k))));
        return uint8_t(21 + std::lround(42 * lit));
    }
    double towards = std::max(0.0, dot(n, normalize(Vec3(0, 0, -kCamera) - face_centre(s, k))));
    return uint8_t(34 + std::lround(29 * towards));
}

bool in_shadow(const Scene& s, int k) {
    return dot(outward_normal(s, k, Vec3()), s.light - face_centre(s, k)) <= 0;
}

void append_frame(LightTrack& track, const Scene& s, bool light_b) {
    std::array<uint8_t, kLightFaces> intensities{};
    for (int k = 0; k < kLightFaces; ++k) intensities[size_t(k)] = intensity(s, k);

    // The vertex pairs: light A's block holds vertices 0..21, light B's its cube's 14..21; a
    // vertex on no face that is shown stays (0, 0).
    const int first_vertex = light_b ? kCubeFirst : 0;
    std::vector<Pair> pairs(size_t(22 - first_vertex), Pair{0, 0});
    for (int k = light_b ? kObjectFaces : 0; k < kLightFaces; ++k) {
        if (!intensities[size_t(k)]) continue;
        for (uint16_t v : kFaces[k]) pairs[size_t(v - first_vertex)] = project(s.vertex[v]);
    }
    std::array<uint16_t, kObjectFaces> shadows{};
    for (int k = 0; k < kObjectFaces; ++k) {
        if (!intensities[size_t(k)] || !in_shadow(s, k)) continue;
        shadows[size_t(k)] = uint16_t(pairs.size() << 8 | 3);
        for (uint16_t v : kFaces[k]) pairs.push_back(project(s.vertex[v]));
    }

    track.block_offsets.push_back(uint16_t(track.blocks.size()));
    track.blocks.push_back(int16_t(pairs.size() - 1));
    for (Pair p : pairs) {
        track.blocks.push_back(p.x);
        track.blocks.push_back(p.y);
    }
    track.frames.insert(track.frames.end(), intensities.begin(), intensities.end());
    for (uint16_t w : shadows) {
        track.frames.push_back(uint8_t(w & 0xFF));
        track.frames.push_back(uint8_t(w >> 8));
    }
}

}  // namespace

std::vector<uint16_t> make_light_faces() {
    std::vector<uint16_t> faces;
    for (const auto& f : kFaces) faces.insert(faces.end(), std::begin(f), std::end(f));
    return faces;
}

LightTracks make_light_tracks() {
    LightTracks tracks;
    for (int f = 0; f < kLightFrames; ++f) {
        append_frame(tracks.a, scene(f, false), false);
        append_frame(tracks.b, scene(f, true), true);
    }
    return tracks;
}

namespace {

struct Box {
    int left = 1 << 20, right = -(1 << 20);
    void take(int x) {
        left = std::min(left, x);
        right = std::max(right, x);
    }
    bool overlaps(const Box& o) const { return left <= o.right && o.left <= right; }
};

void check_track(const LightTrack& track, const char* name, bool light_b, RuleReport& report) {
    if (track.block_offsets.size() != size_t(kLightFrames) ||
        track.frames.size() != size_t(kLightFrames) * kLightFrameBytes) {
        report.fail(name, "not 200 frames");
        return;
    }
    size_t segment = track.blocks.size() * 2 + track.block_offsets.size() * 2 + track.frames.size();
    if (segment > 60000)
        report.fail(name, "%zu bytes of frames do not fit the pass's segment", segment);
    for (int f = 0; f < kLightFrames; ++f) {
        size_t at = track.block_offsets[size_t(f)];
        if (at >= track.blocks.size()) {
            report.fail(name, "frame %d's block lies past the blocks", f);
            continue;
        }
        int pairs = track.blocks[at] + 1;
        if (at + 1 + size_t(pairs) * 2 > track.blocks.size()) {
            report.fail(name, "frame %d's block runs past the blocks", f);
            continue;
        }
        for (int i = 0; i < pairs; ++i) {
            int x = track.blocks[at + 1 + size_t(i) * 2], y = track.blocks[at + 2 + size_t(i) * 2];
            if (x < 0 || x > kMaxX || y < 0 || y > kMaxY)
                report.fail(name, "frame %d pair %d at (%d, %d) off the drawn area", f, i, x, y);
        }
        const uint8_t* frame = &track.frames[size_t(f) * kLightFrameBytes];
        for (int k = 0; k < kLightFaces; ++k)
            if (frame[k] != 0 && (frame[k] < 21 || frame[k] > 63))
                report.fail(name, "frame %d face %d has intensity %u", f, k, frame[k]);
        for (int k = 0; k < kObjectFaces; ++k) {
            uint16_t word =
                uint16_t(frame[kLightFaces + 2 * k] | frame[kLightFaces + 2 * k + 1] << 8);
            if (!word) continue;
            int n = word & 0xFF, first = word >> 8;
            if (n < 3 || n > (light_b ? 7 : 6) || first + n > pairs)
                report.fail(name, "frame %d face %d: shadow of %d pairs from %d", f, k, n, first);
        }
    }
}

}  // namespace

void check_light_tracks(const LightTracks& tracks, RuleReport& report) {
    check_track(tracks.a, "light_a", false, report);
    check_track(tracks.b, "light_b", true, report);
    if (!report.ok()) return;
    for (int f = 0; f < kLightFrames; ++f) {
        const uint8_t* a = &tracks.a.frames[size_t(f) * kLightFrameBytes];
        const uint8_t* b = &tracks.b.frames[size_t(f) * kLightFrameBytes];
        for (int k = 0; k < kObjectFaces; ++k)
            if ((a[k] == 0) != (b[k] == 0))
                report.fail("light_frames", "frame %d: the lights disagree on face %d", f, k);
        // The cubes are drawn after the object and must never cover it.
        Box object, cube_a, cube_b;
        for (int i = 0; i < 22; ++i) {
            Vec3 v = scene(f, false).vertex[size_t(i)];
            (i < kCubeFirst ? object : cube_a).take(project(v).x);
        }
        for (int i = kCubeFirst; i < 22; ++i)
            cube_b.take(project(scene(f, true).vertex[size_t(i)]).x);
        if (object.overlaps(cube_a) || object.overlaps(cube_b) || cube_a.overlaps(cube_b))
            report.fail("light_frames", "frame %d: a light's cube overlaps the object", f);
    }
}

}  // namespace art
