#pragma once
#include <cstdint>
#include <span>

namespace toolkit {

// Faces of mixed vertex counts as a model stores them: an area of FaceRecords (an unsigned
// count n, then n vertex indices) and a list of pointers to them, each the word offset of its
// record in the area.
struct FaceList {
    std::span<const uint16_t> records;
    std::span<const uint16_t> pointers;
};

// The vertex indices of the record at `pointer`; a record that runs past the area is cut at
// its end.
std::span<const uint16_t> face_vertices(std::span<const uint16_t> records, uint16_t pointer);

// Mean depth of a face: the sum of its vertices' Z formed in 16 bits (wrapping), sign-extended
// and divided by the count with truncation toward zero. An empty face has depth 0; an index
// outside `z` counts as depth 0.
int16_t mean_depth(std::span<const int16_t> z, std::span<const uint16_t> vertices);

// Stable insertion sort of (key, pointer) pairs into descending key order: farthest first, and
// faces of equal key keep their order. Both spans are sorted in place (the shorter length).
void sort_by_descending_key(std::span<int16_t> keys, std::span<uint16_t> pointers);

// The painter's order of a model's faces: key i the mean depth of face i, the stored pointers
// copied into `work_pointers` and both sorted farthest first. Works on the first
// min(faces, keys, work_pointers) faces.
void sort_faces_by_mean_depth(std::span<const int16_t> z, FaceList faces, std::span<int16_t> keys,
                              std::span<uint16_t> work_pointers);

}  // namespace toolkit
