#include "toolkit/quad_depth_sort.h"

#include "toolkit/mean_depth_sort.h"

namespace toolkit {

void sort_faces_by_depth(std::span<const QuadFace> faces, std::span<const int16_t> z,
                         std::span<uint16_t> order, std::span<int16_t> keys) {
    const size_t n = faces.size();
    for (size_t i = 0; i < n; ++i) {
        uint16_t key = 0;
        for (uint16_t vertex : faces[i]) key = uint16_t(key + uint16_t(z[vertex]));
        keys[i] = int16_t(key);
        order[i] = uint16_t(i);
    }
    sort_by_descending_key(keys.first(n), order.first(n));
}

}  // namespace toolkit
