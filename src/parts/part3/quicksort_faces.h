#pragma once
#include <cstdint>
#include <span>

namespace parts::part3 {

// Sorts (key, face) pairs ascending by signed key with the box wall's recursive partition:
// the pivot is the key in the middle of the range, two indices close in from both ends and
// exchange pairs that stand on the wrong side. Faces with equal keys end in whatever order the
// exchanges leave them. Both spans are as long as the list.
void quicksort_faces(std::span<int16_t> keys, std::span<uint16_t> faces);

}  // namespace parts::part3
