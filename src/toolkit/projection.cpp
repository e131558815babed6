#include "toolkit/projection.h"

#include <algorithm>

namespace toolkit {

int16_t project_coordinate(int16_t c, int16_t focal, int16_t d, int16_t centre) {
    if (d == 0) return centre;
    int32_t quotient = (int32_t(c) * focal) / d;  // truncates toward zero, like IDIV
    return int16_t(uint16_t(uint16_t(quotient) + uint16_t(centre)));
}

void project_points(PointArrays p, uint16_t n, const Projection& pr) {
    project_points(p, n, pr, p.x, p.y);
}

void project_points(PointArrays p, uint16_t n, const Projection& pr, std::span<int16_t> sx,
                    std::span<int16_t> sy) {
    n = uint16_t(std::min<size_t>({n, p.x.size(), p.y.size(), p.z.size(), sx.size(), sy.size()}));
    for (uint16_t i = 0; i < n; ++i) {
        int16_t d = int16_t(uint16_t(p.z[i] + pr.distance));
        int16_t x = p.x[i], y = p.y[i];
        sx[i] = project_coordinate(x, pr.focal, d, pr.centre_x);
        sy[i] = project_coordinate(y, pr.focal, d, pr.centre_y);
    }
}

}  // namespace toolkit
