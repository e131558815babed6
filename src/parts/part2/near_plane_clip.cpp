#include "parts/part2/near_plane_clip.h"

#include <algorithm>

namespace parts::part2 {

namespace {

// c0 + (near - z0) (c1 - c0) / (z1 - z0): 16-bit differences, a 32-bit product and a signed
// division that truncates toward zero.
int16_t crossing(int16_t c0, int16_t c1, int16_t z0, int16_t z1, int16_t near) {
    int16_t dz = int16_t(z1 - z0);
    int32_t product = int32_t(int16_t(near - z0)) * int16_t(c1 - c0);
    return int16_t(c0 + int16_t(product / dz));
}

bool crosses(int16_t z0, int16_t z1, int16_t near) {
    return int32_t(int16_t(z0 - near)) * int16_t(z1 - near) < 0;
}

}  // namespace

uint16_t clip_faces_near(toolkit::PointArrays p, uint16_t next_vertex, toolkit::FaceList faces,
                         int16_t near, ClippedFaces out) {
    size_t capacity = std::min({p.x.size(), p.y.size(), p.z.size()});
    size_t write = 0;
    for (size_t i = 0; i < faces.pointers.size() && i < out.pointers.size(); ++i) {
        std::span<const uint16_t> face = toolkit::face_vertices(faces.records, faces.pointers[i]);
        size_t count_at = write++;
        uint16_t count = 0;
        auto append = [&](uint16_t v) {
            if (write < out.records.size()) {
                out.records[write++] = v;
                ++count;
            }
        };
        for (size_t k = 0; k < face.size(); ++k) {
            uint16_t cur = face[k], nxt = face[(k + 1) % face.size()];
            if (cur >= capacity || nxt >= capacity) continue;
            if (p.z[cur] >= near) append(cur);
            if (crosses(p.z[cur], p.z[nxt], near) && next_vertex < capacity) {
                uint16_t v = next_vertex++;
                p.x[v] = crossing(p.x[cur], p.x[nxt], p.z[cur], p.z[nxt], near);
                p.y[v] = crossing(p.y[cur], p.y[nxt], p.z[cur], p.z[nxt], near);
                p.z[v] = near;
                append(v);
            }
        }
        if (count_at < out.records.size()) {
            out.records[count_at] = count;
            out.pointers[i] = uint16_t(count_at);
        } else {
            out.pointers[i] = uint16_t(out.records.size());  // no room: an empty face
        }
    }
    return next_vertex;
}

}  // namespace parts::part2
