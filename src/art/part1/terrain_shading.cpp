#include "art/part1/terrain_shading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art::terrain {

namespace {

constexpr int kMap = 78;
constexpr uint8_t kLevelFactor[16] = {0,  10, 16, 20, 23, 26, 29, 32,
                                      36, 40, 45, 50, 54, 57, 59, 63};
constexpr int kBaseY[kGrid] = {73, 53, 37, 23, 11, 0, -9, -18, -25, -32, -38};

int gx(int v) {
    return -50 + 10 * (v % kGrid);
}
int gy(int v) {
    return 50 - 10 * (v / kGrid);
}
int gz(int v) {
    return -50 + 10 * (v / kGrid);
}

uint8_t root_guess(int i) {
    int n = 256 * i + 80;
    int r = int(std::sqrt(double(n)));
    while ((r + 1) * (r + 1) <= n) ++r;
    while (r * r > n) --r;
    return uint8_t(r);
}

struct TriangleShade {
    int value;
    uint32_t s;
};

TriangleShade shade_triangle(const int* level, const int* shading_y, int p0, int p1, int p2) {
    int8_t e1x = int8_t(gx(p1) - gx(p0)), e1y = int8_t(shading_y[p1] - shading_y[p0]),
           e1z = int8_t(gz(p1) - gz(p0));
    int8_t e2x = int8_t(gx(p2) - gx(p0)), e2y = int8_t(shading_y[p2] - shading_y[p0]),
           e2z = int8_t(gz(p2) - gz(p0));
    int16_t nx = int16_t(e1y * e2z - e1z * e2y);
    int16_t ny = int16_t(e1z * e2x - e1x * e2z);
    int16_t nz = int16_t(e1x * e2y - e1y * e2x);
    uint16_t a = uint16_t(std::abs(nz));
    uint32_t s = uint32_t(nx * nx) + uint32_t(ny * ny) + uint32_t(nz * nz);
    uint32_t shifted = s;
    uint16_t m;
    do {
        shifted <<= 2;
        a = uint16_t(a << 1);
        m = uint16_t(shifted >> 8);
    } while (m < 0x4000);
    uint8_t g = root_guess(m >> 8);
    unsigned q = m / g;
    unsigned r = std::min((q + g) >> 1, 255u);
    int shade = std::clamp(int(a / r), 3, 15);
    int sum = level[p0] + level[p1] + level[p2];
    if (sum == 4 || sum == 5) sum = 6;
    int value = ((16 * shade) * kLevelFactor[sum / 3]) >> 8;
    return {value, s};
}

}  // namespace

Origin path_entry(int k) {
    struct Leg {
        int steps, dc, dr;
    };
    static const Leg legs[] = {{18, 1, -1}, {19, -1, -1}, {19, -1, 1}, {38, 1, 1},
                               {19, -1, 1}, {19, -1, -1}, {19, 1, -1}};
    Origin o{39, 37};
    k %= kPathEntries;
    for (const Leg& leg : legs) {
        int n = std::min(k, leg.steps);
        o.column += n * leg.dc;
        o.row += n * leg.dr;
        k -= n;
    }
    return o;
}

const std::vector<int>& triangles() {
    static const std::vector<int> list = [] {
        std::vector<int> t;
        for (int r = 0; r < 10; ++r)
            for (int j = 0; j < 10; ++j) {
                int v = kGrid * r + j;
                t.insert(t.end(), {v, v + 1, v + 12, v, v + 12, v + 11});
            }
        return t;
    }();
    return list;
}

int screen_x(int v) {
    int r = v / kGrid;
    return 160 + int(std::lround(double(gx(v)) * 272 / (110 + 10 * r)));
}

Frame shade_frame(const IndexedImage& map, int k) {
    Frame f{};
    Origin o = path_entry(k);
    int rise = (k / 2 < 49) ? 64 * (48 - k / 2) : 0;
    int level[kGrid * kGrid], shading_y[kGrid * kGrid];
    for (int v = 0; v < kGrid * kGrid; ++v) {
        int r = v / kGrid, j = v % kGrid;
        int h = 256 * map.at((o.column + j) % kMap, (o.row + r) % kMap) - rise;
        h = std::max(h, 256);
        f.heights[v] = h;
        level[v] = h >> 8;
        f.screen_y[v] = 100 + kBaseY[r] - ((h >> 2) / (11 + r));
        shading_y[v] = gy(v) - (h >> 6);
    }
    int sum[kGrid * kGrid] = {}, count[kGrid * kGrid] = {};
    const auto& tri = triangles();
    for (size_t t = 0; t < tri.size(); t += 3) {
        TriangleShade s = shade_triangle(level, shading_y, tri[t], tri[t + 1], tri[t + 2]);
        f.s[t / 3] = s.s;
        for (int i = 0; i < 3; ++i) {
            sum[tri[t + size_t(i)]] += s.value;
            ++count[tri[t + size_t(i)]];
        }
    }
    for (int v = 0; v < kGrid * kGrid; ++v) f.colour[v] = uint8_t(sum[v] / count[v]);
    return f;
}

void terrain_ramp(uint8_t (*rgb)[3]) {
    static const uint8_t blue[64] = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 18, 19,
        20, 21, 22, 22, 23, 24, 25, 25, 26, 27, 28, 28, 29, 30, 30, 31, 31, 32, 32, 33, 33, 34,
        34, 35, 35, 36, 36, 36, 37, 37, 37, 38, 38, 38, 38, 38, 39, 39, 39, 39, 39, 39};
    for (int k = 0; k < 64; ++k) {
        rgb[k][0] = uint8_t(k);
        rgb[k][1] = uint8_t(k);
        rgb[k][2] = blue[k];
    }
}

}  // namespace art::terrain
