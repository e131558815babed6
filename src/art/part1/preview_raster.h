#pragma once
// Plain triangle fill for the previews of the 3D effects.
#include "art/indexed_image.h"

namespace art {

struct PreviewVertex {
    double x, y, colour;
};

void fill_preview_triangle(IndexedImage& image, PreviewVertex a, PreviewVertex b, PreviewVertex c);

}  // namespace art
