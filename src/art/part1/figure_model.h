#pragma once
// The traveller of the last picture: a robot in a long coat, hat and scarf, ray-marched.
#include <cstdint>

#include "art/grid.h"
#include "art/indexed_image.h"

namespace art {

enum class FigureMaterial : uint8_t {
    kNone,
    kMetal,
    kCoat,
    kHat,
    kScarf,
    kGlow,
    kBoot,
    kBelt,
    kSleeve
};

struct FigureRender {
    IndexedImage material;  // FigureMaterial per pixel of the 320 x 200 frame
    GreyGrid light;         // 0..1 on the figure's pixels
    IndexedImage contour;   // 1 where a part of the figure passes in front of another
};

// The figure standing in columns 205..319 of a 320 x 200 frame, feet on the bottom rows.
FigureRender render_figure();

}  // namespace art
