#include "toolkit/projection_y_up.h"

#include <algorithm>

namespace toolkit {

void project_points_y_up(PointArrays p, uint16_t n, const Projection& projection,
                         std::span<int16_t> screen_x, std::span<int16_t> screen_y) {
    size_t count =
        std::min({size_t(n), p.x.size(), p.y.size(), p.z.size(), screen_x.size(), screen_y.size()});
    for (size_t i = 0; i < count; ++i) {
        int16_t d = int16_t(p.z[i] + projection.distance);
        int16_t x = project_coordinate(p.x[i], projection.focal, d, projection.centre_x);
        int16_t rise = project_coordinate(p.y[i], projection.focal, d, 0);
        screen_x[i] = x;
        screen_y[i] = int16_t(projection.centre_y - rise);
    }
}

}  // namespace toolkit
