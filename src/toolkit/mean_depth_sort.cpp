#include "toolkit/mean_depth_sort.h"

#include <algorithm>
#include <utility>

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
    auto exchange = [&](size_t a) {
        std::swap(keys[a], keys[a + 1]);
        std::swap(pointers[a], pointers[a + 1]);
    };
    for (size_t j = 0; j + 1 < n; ++j) {
        if (!(keys[j + 1] > keys[j])) continue;
        exchange(j);
        // Carry the moved pair forward while the key in front of it is strictly smaller.
        for (size_t k = j; k > 0 && keys[k - 1] < keys[k]; --k) exchange(k - 1);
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
