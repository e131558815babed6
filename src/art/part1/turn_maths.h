#pragma once
// The object's fixed-point turn, as the part computes it, so the checks see what the screen
// will show.
#include <cmath>
#include <cstdint>

namespace art::turn {

inline int16_t turn_sine(int n) {
    return int16_t(std::lround(32760.0 * std::sin(2.0 * 3.14159265358979323846 * n / 200.0)));
}

inline int16_t hi(int32_t v) {
    return int16_t(v >> 16);
}

inline void rotate_y(int16_t& x, int16_t& z, int16_t s, int16_t c) {
    int16_t nx = int16_t(uint16_t(hi(x * c) + hi(z * s)) << 1);
    int16_t nz = int16_t(uint16_t(hi(z * c) - hi(x * s)) << 1);
    x = nx;
    z = nz;
}

inline void rotate_x(int16_t& y, int16_t& z, int16_t s, int16_t c) {
    int16_t ny = int16_t(uint16_t(hi(y * c) - hi(z * s)) << 1);
    int16_t nz = int16_t(uint16_t(hi(y * s) + hi(z * c)) << 1);
    y = ny;
    z = nz;
}

struct Screen {
    int16_t x, y;
};

inline Screen project_y_up(int16_t x, int16_t y, int16_t z) {
    int32_t d = int32_t(z) + 8000;
    return {int16_t(int32_t(x) * 1200 / d + 160), int16_t(100 - int32_t(y) * 1200 / d)};
}

}  // namespace art::turn
