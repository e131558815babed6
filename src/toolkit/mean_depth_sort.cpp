#include "toolkit/mean_depth_sort.h"

#include <algorithm>
#include <vector>

namespace toolkit {

std::span<const uint16_t> face_vertices(std::span<const uint16_t> records, uint16_t pointer) {
    if (pointer >= records.size()) return {};
    size_t available = records.size() - pointer - 1;
    return records.subspan(size_t(pointer) + 1, std::min<size_t>(records[pointer], available));
}

int16_t mean_depth(std::span<const int16_t> z, std::span<const uint16_t> vertices) {
    if (vertices.empty()) return 0;
    uint16_t sum = 0;
    for (uint16_t v : vertices) sum = uint16_t(sum + (v < z.size() ? uint16_t(z[v]) : 0));
    return int16_t(int32_t(int16_t(sum)) / int32_t(vertices.size()));
}

void sort_by_descending_key(std::span<int16_t> keys, std::span<uint16_t> pointers) {
    size_t n = std::min(keys.size(), pointers.size());
    // Each pair as one number, the larger key lower and the stored position breaking ties:
    // an ascending sort of them gives the stable descending order.
    std::vector<uint64_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = uint64_t(0x7FFF - int32_t(keys[i])) << 32 | i;
    std::sort(order.begin(), order.end());
    const std::vector<uint16_t> stored(pointers.begin(), pointers.begin() + ptrdiff_t(n));
    for (size_t i = 0; i < n; ++i) {
        keys[i] = int16_t(0x7FFF - int32_t(order[i] >> 32));
        pointers[i] = stored[uint32_t(order[i])];
    }
}

void sort_faces_by_mean_depth(std::span<const int16_t> z, FaceList faces, std::span<int16_t> keys,
                              std::span<uint16_t> work_pointers) {
    size_t n = std::min({faces.pointers.size(), keys.size(), work_pointers.size()});
    for (size_t i = 0; i < n; ++i) {
        keys[i] = mean_depth(z, face_vertices(faces.records, faces.pointers[i]));
        work_pointers[i] = faces.pointers[i];
    }
    sort_by_descending_key(keys.first(n), work_pointers.first(n));
}

}  // namespace toolkit
