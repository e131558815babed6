#include "toolkit/rotation.h"

#include <algorithm>

namespace toolkit {

namespace {

// Both results come from the old values of the pair.
struct Rotated {
    int16_t first;
    int16_t second;
};

// first' = 2(hi(a cos) - hi(b sin)), second' = 2(hi(a sin) + hi(b cos))
Rotated turn(int16_t a, int16_t b, SinCos t) {
    return {doubled_difference(mul_high(a, t.cos), mul_high(b, t.sin)),
            doubled_sum(mul_high(a, t.sin), mul_high(b, t.cos))};
}

// n, cut to the arrays the module passed.
uint16_t points_in(uint16_t n, std::span<int16_t> a, std::span<int16_t> b) {
    return uint16_t(std::min<size_t>({n, a.size(), b.size()}));
}

}  // namespace

void rotate_x(PointArrays p, uint16_t n, SinCos t) {
    n = points_in(n, p.y, p.z);
    for (uint16_t i = 0; i < n; ++i) {
        Rotated r = turn(p.y[i], p.z[i], t);
        p.y[i] = r.first;
        p.z[i] = r.second;
    }
}

void rotate_y(PointArrays p, uint16_t n, SinCos t) {
    n = points_in(n, p.x, p.z);
    for (uint16_t i = 0; i < n; ++i) {
        int16_t x = p.x[i], z = p.z[i];
        p.x[i] = doubled_sum(mul_high(x, t.cos), mul_high(z, t.sin));
        p.z[i] = doubled_difference(mul_high(z, t.cos), mul_high(x, t.sin));
    }
}

void rotate_z(PointArrays p, uint16_t n, SinCos t) {
    n = points_in(n, p.x, p.y);
    for (uint16_t i = 0; i < n; ++i) {
        Rotated r = turn(p.x[i], p.y[i], t);
        p.x[i] = r.first;
        p.y[i] = r.second;
    }
}

}  // namespace toolkit
