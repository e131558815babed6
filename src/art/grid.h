#pragma once
#include <cstddef>
#include <vector>

#include "art/parallel_rows.h"
#include "art/vec.h"

namespace art {

// A working picture of continuous values (intensity or linear colour), rendered large and
// filtered down before it is turned into colour numbers.
template <typename T>
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<T> cells;

    Grid() = default;
    Grid(int w, int h, T fill = T{}) : width(w), height(h), cells(size_t(w) * size_t(h), fill) {}

    T& at(int x, int y) { return cells[size_t(y) * size_t(width) + size_t(x)]; }
    const T& at(int x, int y) const { return cells[size_t(y) * size_t(width) + size_t(x)]; }
};

using GreyGrid = Grid<double>;
using ColourGrid = Grid<Vec3>;

// Box filter: each output cell is the mean of a factor x factor block.
template <typename T>
Grid<T> box_filter(const Grid<T>& big, int factor) {
    Grid<T> out(big.width / factor, big.height / factor);
    double scale = 1.0 / double(factor * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            T sum{};
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum = sum + big.at(x * factor + i, y * factor + j);
            out.at(x, y) = sum * scale;
        }
    return out;
}

// Renders f(u, v) at factor x factor samples per pixel (u, v in pixel units, pixel centres at
// half-integers) and box-filters it down to width x height. f is called from several threads.
template <typename T, typename F>
Grid<T> render_supersampled(int width, int height, int factor, F&& f) {
    Grid<T> big(width * factor, height * factor);
    parallel_rows(big.height, [&](int y) {
        for (int x = 0; x < big.width; ++x)
            big.at(x, y) = f((x + 0.5) / factor, (y + 0.5) / factor);
    });
    return box_filter(big, factor);
}

}  // namespace art
