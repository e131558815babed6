#include "parts/part3/quicksort_faces.h"

#include <algorithm>
#include <utility>

namespace parts::part3 {

namespace {

void sort_range(std::span<int16_t> key, std::span<uint16_t> face, int lo, int hi) {
    const int16_t pivot = key[size_t((lo + hi) / 2)];
    int i = lo, j = hi;
    do {
        while (key[size_t(i)] < pivot) ++i;
        while (pivot < key[size_t(j)]) --j;
        if (i <= j) {
            std::swap(key[size_t(i)], key[size_t(j)]);
            std::swap(face[size_t(i)], face[size_t(j)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j) sort_range(key, face, lo, j);
    if (i < hi) sort_range(key, face, i, hi);
}

}  // namespace

void quicksort_faces(std::span<int16_t> keys, std::span<uint16_t> faces) {
    size_t n = std::min(keys.size(), faces.size());
    if (n > 1) sort_range(keys, faces, 0, int(n) - 1);
}

}  // namespace parts::part3
