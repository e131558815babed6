#include "art/dither.h"

#include <cmath>
#include <limits>
#include <vector>

namespace art {

namespace {

constexpr uint8_t kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

double weighted_distance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return 0.30 * d.x * d.x + 0.59 * d.y * d.y + 0.11 * d.z * d.z;
}

}  // namespace

double bayer_threshold(int x, int y) {
    return (kBayer8[y & 7][x & 7] + 0.5) / 64.0;
}

uint8_t dither_to_ramp(double value, int x, int y, int first, int count, double strength) {
    double level = clamp01(value) * (count - 1);
    double t = 0.5 + (bayer_threshold(x, y) - 0.5) * strength;
    int k = int(std::floor(level + t));
    return uint8_t(first + std::clamp(k, 0, count - 1));
}

IndexedImage dither_grid_to_ramp(const GreyGrid& grid, int first, int count, double strength) {
    IndexedImage out(grid.width, grid.height);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x)
            out.at(x, y) = dither_to_ramp(grid.at(x, y), x, y, first, count, strength);
    return out;
}

uint8_t nearest_colour(Vec3 colour, const Palette& palette, std::span<const uint8_t> allowed) {
    double best = std::numeric_limits<double>::max();
    uint8_t best_index = allowed.front();
    for (uint8_t i : allowed) {
        double d = weighted_distance(colour, to_linear(palette[i]));
        if (d < best) {
            best = d;
            best_index = i;
        }
    }
    return best_index;
}

IndexedImage dither_to_palette(const ColourGrid& grid, const Palette& palette,
                               std::span<const uint8_t> allowed, double spread) {
    std::vector<Vec3> colours;
    for (uint8_t i : allowed) colours.push_back(to_linear(palette[i]));
    IndexedImage out(grid.width, grid.height);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            double o = (bayer_threshold(x, y) - 0.5) * spread;
            Vec3 want = grid.at(x, y) + Vec3(o, o, o);
            size_t best = 0;
            double best_distance = std::numeric_limits<double>::max();
            for (size_t k = 0; k < colours.size(); ++k) {
                double d = weighted_distance(want, colours[k]);
                if (d < best_distance) best_distance = d, best = k;
            }
            out.at(x, y) = allowed[best];
        }
    return out;
}

}  // namespace art
