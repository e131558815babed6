#pragma once
#include <cstdint>
#include <span>

#include "toolkit/mean_depth_sort.h"
#include "toolkit/rotation.h"

namespace parts::part2 {

// Where the clipped faces go: an area of FaceRecords and one pointer (word offset) per model
// face, pointer i for the clipped form of face i.
struct ClippedFaces {
    std::span<uint16_t> records;
    std::span<uint16_t> pointers;
};

// Cuts every face against the plane z = near, keeping the part at or beyond it (z >= near,
// signed; larger z is farther from the viewer). A vertex on the plane stays and starts no new
// vertex; an edge whose ends lie strictly on either side gets a new vertex on the plane,
// appended to the point arrays from `next_vertex` on (an edge that two faces share is cut
// twice). A face wholly nearer than the plane gets a record of count 0.
// Returns the number of points in use afterwards. Vertices beyond the arrays and records
// beyond the area are not written; the star needs far fewer than it has.
uint16_t clip_faces_near(toolkit::PointArrays points, uint16_t next_vertex, toolkit::FaceList faces,
                         int16_t near, ClippedFaces out);

}  // namespace parts::part2
