#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "toolkit/fixed_step.h"
#include "toolkit/segment.h"

namespace toolkit {

// A 16.16 texture coordinate step.
using TexelStep = FixedStep;

// The magnitude of d / n: (|d| div n, ((|d| mod n) * 65536) div n). n must not be 0.
TexelStep texel_step_magnitude(int16_t d, uint16_t n);
// An edge's step for d over n rows, always added: the magnitude for d >= 0, its bitwise
// complement (1/65536 more negative than the exact negation) for d < 0.
TexelStep texel_edge_step(int16_t d, uint16_t n);

// A texture addressed through a row table: texel (u, v) is texels[rows[v] + u], the sum in 16
// bits. Rows and texels lie within the owning module; a texel outside either reads 0.
struct TextureView {
    std::span<const uint8_t> texels;
    std::span<const uint16_t> rows;  // the TextureRowTable, one entry per row, any length

    uint8_t texel(uint16_t u, uint16_t v) const;
};

// A vertex of a textured triangle: screen x and y, texture column u and row v.
struct TexturedVertex {
    int16_t x;
    int16_t y;
    int16_t u;
    int16_t v;
};
using TexturedTriangle = std::array<TexturedVertex, 3>;

// One row: the pixels between the two x (either order), left to right, with u and v stepped by
// magnitude over the pixel count and subtracted where they fall, each starting at the left
// end's value plus half.
void fill_textured_span(Segment frame, uint16_t row, int16_t x_long, int16_t x_short,
                        int16_t u_long, int16_t v_long, int16_t u_short, int16_t v_short,
                        const TextureView& texture);

// An affine texture-mapped triangle in a linear frame of 320 bytes a row: rows y0..y2
// inclusive after the sort by y (done in place on the caller's vertices), 10.6 x edges and
// 16.16 u and v along the three edges. The vertices lie inside the 320x200 frame.
void fill_textured_triangle(Segment frame, TexturedTriangle& triangle, const TextureView& texture);

// The lit forms: each fetched texel is replaced by entry texel of `shade` (a translation table,
// one lit colour per texture colour) before it is stored. Otherwise exactly the spans and
// triangles above.
void fill_shaded_textured_span(Segment frame, uint16_t row, int16_t x_long, int16_t x_short,
                               int16_t u_long, int16_t v_long, int16_t u_short, int16_t v_short,
                               const TextureView& texture, std::span<const uint8_t, 256> shade);
void fill_shaded_textured_triangle(Segment frame, TexturedTriangle& triangle,
                                   const TextureView& texture, std::span<const uint8_t, 256> shade);

}  // namespace toolkit
