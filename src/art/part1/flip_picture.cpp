#include "art/part1/part1_art.h"

namespace art {

Picture make_flip_picture() {
    Picture p{IndexedImage(320, 200), {}};
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) p.image.at(x, y) = uint8_t(y);
    p.palette.ramp(0, 235, Vec3(0, 0, 0.1), Vec3(0.8, 0.5, 0.6));
    return p;
}

void check_flip_picture(const Picture& picture, RuleReport& report) {
    const IndexedImage& img = picture.image;
    if (img.width != 320 || img.height != 200) {
        report.fail("flip_picture", "%dx%d, not 320x200", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] > 234) {
            report.fail("flip_picture", "pixel (%zu, %zu) has colour %u, above 234", i % 320,
                        i / 320, img.pixels[i]);
            return;
        }
}

}  // namespace art
