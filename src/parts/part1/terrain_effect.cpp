#include "parts/part1/terrain_effect.h"

#include <algorithm>
#include <stdexcept>

#include "art/part1.h"
#include "parts/part1/work_buffer_copy.h"
#include "pc/machine.h"
#include "toolkit/fixed_step.h"
#include "toolkit/gouraud_triangle.h"
#include "toolkit/retrace.h"
#include "toolkit/segment.h"

namespace parts::part1 {

namespace {

using Triangle = std::array<uint8_t, 3>;
constexpr int kGrid = TerrainEffect::kGrid;
constexpr uint16_t kLastTick = 967;      // of the window
constexpr uint16_t kStretchTicks = 200;  // the last ones, stretched down to black

// Cell by cell from the nearest row: (v, v + 1, v + 12), then (v, v + 12, v + 11).
constexpr auto kTriangleList = [] {
    std::array<Triangle, TerrainEffect::kTriangles> list{};
    size_t n = 0;
    for (int r = 0; r < kGrid - 1; ++r)
        for (int j = 0; j < kGrid - 1; ++j) {
            uint8_t v = uint8_t(kGrid * r + j);
            list[n++] = {v, uint8_t(v + 1), uint8_t(v + kGrid + 1)};
            list[n++] = {v, uint8_t(v + kGrid + 1), uint8_t(v + kGrid)};
        }
    return list;
}();

constexpr int16_t grid_x(int j) {
    return int16_t(-50 + 10 * j);
}
constexpr int16_t grid_y(int r) {
    return int16_t(50 - 10 * r);
}
constexpr int16_t grid_z(int r) {
    return int16_t(-50 + 10 * r);
}
constexpr int depth_divisor(int r) {
    return 11 + r;
}

// n / d to the nearest integer (no exact halves occur here).
constexpr int rounded_quotient(int n, int d) {
    return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d));
}

// gx * 272 / (110 + 10r) about the centre column: row 0 spans 36..284, row 10 95..225.
constexpr auto kScreenX = [] {
    std::array<int16_t, TerrainEffect::kVertices> x{};
    for (int r = 0; r < kGrid; ++r)
        for (int j = 0; j < kGrid; ++j)
            x[size_t(kGrid * r + j)] =
                int16_t(160 + rounded_quotient(grid_x(j) * 272, 110 + 10 * r));
    return x;
}();

// gy * 160 / (110 + 10r), to the nearest, by row.
constexpr std::array<int16_t, kGrid> kBaseY{73, 53, 37, 23, 11, 0, -9, -18, -25, -32, -38};

constexpr auto kTerrainPath = [] {
    std::array<TerrainEffect::MapPosition, TerrainEffect::kPathEntries> path{};
    struct Leg {
        int steps, dc, dr;
    };
    constexpr Leg kLegs[] = {{18, 1, -1}, {19, -1, -1}, {19, -1, 1}, {38, 1, 1},
                             {19, -1, 1}, {19, -1, -1}, {19, 1, -1}};
    int c = 39, r = 37;
    size_t n = 0;
    path[n++] = {uint16_t(c), uint16_t(r)};
    for (const Leg& leg : kLegs)
        for (int i = 0; i < leg.steps; ++i) {
            c += leg.dc;
            r += leg.dr;
            path[n++] = {uint16_t(c), uint16_t(r)};
        }
    return path;
}();

constexpr std::array<uint8_t, 16> kLevelFactor{0,  10, 16, 20, 23, 26, 29, 32,
                                               36, 40, 45, 50, 54, 57, 59, 63};

// Entry i: the integer square root of 256 i + 80, the guess for one Newton step.
constexpr auto kRootGuess = [] {
    std::array<uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        int n = 256 * i + 80, r = 0;
        while ((r + 1) * (r + 1) <= n) ++r;
        t[size_t(i)] = uint8_t(r);
    }
    return t;
}();

// The rise out of the plain: 3072 height units at k = 0, 64 less every two frames.
constexpr int rise(uint16_t k) {
    return k / 2 < 49 ? 64 * (48 - k / 2) : 0;
}

}  // namespace

TerrainEffect::TerrainEffect(const runtime::SharedBlockRecords& blocks)
    : TerrainEffect(blocks, art::part1::height_map()) {}

TerrainEffect::TerrainEffect(const runtime::SharedBlockRecords& blocks,
                             std::span<const uint8_t> height_map)
    : EffectModule(runtime::EntryKind::run_once_entry, &TerrainEffect::terrain_init,
                   &TerrainEffect::terrain_frame),
      blocks_(blocks),
      height_map_(height_map) {
    if (height_map_.size() < size_t(kMapSize) * kMapSize)
        throw std::invalid_argument("a height map is 78 x 78 bytes");
}

TerrainEffect::MapPosition TerrainEffect::terrain_path(uint16_t k) {
    return kTerrainPath[k % kPathEntries];
}

void TerrainEffect::terrain_init(pc::Machine&) {
    triangle_count_.fill(0);
    for (const Triangle& t : kTriangleList)
        for (uint8_t v : t) ++triangle_count_[v];
}

uint8_t TerrainEffect::approx_root(uint16_t m) {
    const uint16_t guess = kRootGuess[m >> 8];
    return uint8_t(std::min<uint16_t>(uint16_t((m / guess + guess) >> 1), 255));
}

uint8_t TerrainEffect::shade_terrain_triangle(const ShadingPoint& p0, const ShadingPoint& p1,
                                              const ShadingPoint& p2) {
    // Edges as signed bytes, the normal's components as signed 16-bit products.
    auto edge = [](int16_t a, int16_t b) { return int16_t(int8_t(uint8_t(b - a))); };
    const int16_t e1x = edge(p0.x, p1.x), e1y = edge(p0.y, p1.y), e1z = edge(p0.z, p1.z);
    const int16_t e2x = edge(p0.x, p2.x), e2y = edge(p0.y, p2.y), e2z = edge(p0.z, p2.z);
    const int16_t nx = int16_t(e1y * e2z - e1z * e2y);
    const int16_t ny = int16_t(e1z * e2x - e1x * e2z);
    const int16_t nz = int16_t(e1x * e2y - e1y * e2x);
    uint16_t a = uint16_t(nz < 0 ? -nz : nz);
    uint32_t s =
        uint32_t(int32_t(nx) * nx) + uint32_t(int32_t(ny) * ny) + uint32_t(int32_t(nz) * nz);

    // Scale |N|^2 by 4 and |Nz| by 2 until bits 8..23 of |N|^2 hold a root's worth of bits.
    uint16_t m = 0;
    do {
        s <<= 2;
        a = uint16_t(a << 1);
        m = uint16_t(s >> 8);
    } while (m < 0x4000 && s != 0);

    const uint16_t shade = std::clamp<uint16_t>(uint16_t(a / approx_root(m)), 3, 15);

    int level_sum = p0.level + p1.level + p2.level;
    if (level_sum == 4 || level_sum == 5) level_sum = 6;
    return uint8_t((16 * shade * kLevelFactor[size_t(level_sum / 3)]) >> 8);
}

// Heights from the map window, lowered by the rise and never below the plain at 256.
void TerrainEffect::lift_vertices(uint16_t k) {
    const MapPosition origin = terrain_path(k);
    for (int r = 0; r < kGrid; ++r)
        for (int j = 0; j < kGrid; ++j) {
            size_t map_row = (origin.row + r) % kMapSize,
                   map_column = (origin.column + j) % kMapSize;
            int height = 256 * height_map_[map_row * kMapSize + map_column] - rise(k);
            uint16_t h = uint16_t(std::max(height, 256));
            size_t v = size_t(kGrid * r + j);
            level_[v] = uint8_t(h >> 8);
            screen_y_[v] = int16_t(100 + kBaseY[size_t(r)] - (h >> 2) / depth_divisor(r));
            shading_y_[v] = int16_t(grid_y(r) - (h >> 6));
        }
}

void TerrainEffect::shade_vertices() {
    std::array<uint16_t, kVertices> shade_sum{};
    auto point = [&](uint8_t v) {
        int r = v / kGrid, j = v % kGrid;
        return ShadingPoint{grid_x(j), shading_y_[v], grid_z(r), level_[v]};
    };
    for (const Triangle& t : kTriangleList) {
        uint8_t value = shade_terrain_triangle(point(t[0]), point(t[1]), point(t[2]));
        for (uint8_t v : t) shade_sum[v] = uint16_t(shade_sum[v] + value);
    }
    for (size_t v = 0; v < kVertices; ++v) colour_[v] = uint8_t(shade_sum[v] / triangle_count_[v]);
}

// Nearest row first, no depth sort: the far rows are drawn over the near ones.
void TerrainEffect::draw_triangles(pc::Machine& m) const {
    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    auto vertex = [&](uint8_t v) {
        return toolkit::GouraudVertex{kScreenX[v], screen_y_[v], colour_[v]};
    };
    for (const Triangle& t : kTriangleList)
        toolkit::fill_gouraud_triangle(work, 320, vertex(t[0]), vertex(t[1]), vertex(t[2]));
}

void TerrainEffect::show(pc::Machine& m, uint16_t t) const {
    int stretch = int(kLastTick) - int(t);
    if (stretch >= 0 && stretch < kStretchTicks)
        stretch_copy(m, blocks_.shared_block_a(),
                     toolkit::FixedStep::ratio(uint16_t(stretch), kStretchTicks));
    else
        copy_work_buffer(m, blocks_.shared_block_a());
}

void TerrainEffect::terrain_frame(pc::Machine& m, uint16_t t) {
    if (t % 4 != 0) return;
    toolkit::Segment::of(m, blocks_.shared_block_a()).fill(0, 64000, 0);
    const uint16_t k = uint16_t(t / 4);
    lift_vertices(k);
    shade_vertices();
    draw_triangles(m);
    toolkit::wait_retrace(m);
    show(m, t);
}

}  // namespace parts::part1
