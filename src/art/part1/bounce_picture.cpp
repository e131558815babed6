#include "art/part1/part1_art.h"

namespace art {

Picture make_bounce_picture() {
    Picture p{IndexedImage(240, 150), {}};
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 240; ++x) p.image.at(x, y) = uint8_t(1 + (x / 10 + y / 10) % 25);
    p.palette.ramp(1, 25, Vec3(0.1, 0.12, 0.2), Vec3(0.85, 0.9, 0.95));
    return p;
}

void check_bounce_picture(const Picture& picture, RuleReport& report) {
    const IndexedImage& img = picture.image;
    if (img.width != 240 || img.height != 150) {
        report.fail("bounce_picture", "%dx%d, not 240x150", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] > 25) {
            report.fail("bounce_picture", "pixel (%zu, %zu) has colour %u, above 25", i % 240,
                        i / 240, img.pixels[i]);
            return;
        }
    if (!(picture.palette[0] == Rgb6{})) report.fail("bounce_picture", "colour 0 is not black");
    for (int i = 1; i < 256; ++i) {
        Rgb6 c = picture.palette[i];
        if (i > 25 && !(c == Rgb6{})) report.fail("bounce_picture", "unused colour %d is set", i);
        if (c.r > 60 || c.g > 60 || c.b > 60)
            report.fail("bounce_picture", "colour %d has a component above 60", i);
    }
}

}  // namespace art
