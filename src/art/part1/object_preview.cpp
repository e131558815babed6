// A look at the turning object as the module will draw it, for the previews only.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/part1/object_art.h"
#include "art/part1/part1_art.h"
#include "art/part1/preview_raster.h"
#include "art/part1/turn_maths.h"

namespace art {

IndexedImage preview_object(const ObjectGeometry& g, const std::vector<uint8_t>& shades, int turn) {
    IndexedImage img(320, 200, 0);
    int16_t s = turn::turn_sine(turn), c = turn::turn_sine(turn + 50);
    std::array<int16_t, 112> X, Y, Z;
    std::array<turn::Screen, 112> S;
    for (size_t v = 0; v < 112; ++v) {
        X[v] = g.model[v * 3];
        Y[v] = g.model[v * 3 + 1];
        Z[v] = g.model[v * 3 + 2];
        turn::rotate_y(X[v], Z[v], s, c);
        turn::rotate_x(Y[v], Z[v], s, c);
        S[v] = turn::project_y_up(X[v], Y[v], Z[v]);
    }
    std::vector<std::pair<int, size_t>> order;
    for (size_t f = 0; f < 106; ++f) {
        int key = 0;
        for (int k = 0; k < 4; ++k) key += Z[g.faces[f * 4 + size_t(k)]];
        order.push_back({key, f});
    }
    std::stable_sort(order.begin(), order.end(), [](auto a, auto b) { return a.first > b.first; });
    const uint8_t* row = &shades[size_t(turn) * 112];
    for (auto [key, f] : order) {
        const uint16_t* q = &g.faces[f * 4];
        int32_t cr = int32_t(S[q[1]].x - S[q[0]].x) * (S[q[2]].y - S[q[0]].y) -
                     int32_t(S[q[1]].y - S[q[0]].y) * (S[q[2]].x - S[q[0]].x);
        if (cr > 0) continue;
        auto sv = [&](uint16_t v) {
            return PreviewVertex{double(S[v].x), double(S[v].y), double(row[v])};
        };
        fill_preview_triangle(img, sv(q[0]), sv(q[1]), sv(q[2]));
        fill_preview_triangle(img, sv(q[0]), sv(q[2]), sv(q[3]));
    }
    return img;
}

}  // namespace art
