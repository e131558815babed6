#include "toolkit/quad_depth_sort.h"

#include <utility>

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
    for (size_t i = 0; i + 1 < n; ++i) {
        if (!(keys[i + 1] > keys[i])) continue;
        for (size_t j = i + 1; j > 0 && keys[j] > keys[j - 1]; --j) {
            std::swap(keys[j], keys[j - 1]);
            std::swap(order[j], order[j - 1]);
        }
    }
}

}  // namespace toolkit
