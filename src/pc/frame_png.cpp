#include "pc/frame_png.h"

#include <png.h>

namespace pc {

namespace {

bool describe(const Frame& frame, png_image& image) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.rgb.size() != size_t(frame.width) * size_t(frame.height) * 3)
        return false;
    image = png_image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(frame.width);
    image.height = png_uint_32(frame.height);
    image.format = PNG_FORMAT_RGB;
    return true;
}

}  // namespace

bool encode_png(const Frame& frame, std::vector<uint8_t>& out) {
    png_image image;
    out.clear();
    if (!describe(frame, image)) return false;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, frame.rgb.data(), 0, nullptr))
        return false;
    out.resize(size);
    bool ok = png_image_write_to_memory(&image, out.data(), &size, 0, frame.rgb.data(), 0, nullptr);
    png_image_free(&image);
    if (ok)
        out.resize(size);
    else
        out.clear();
    return ok;
}

bool write_png(const Frame& frame, const std::string& path) {
    png_image image;
    if (!describe(frame, image)) return false;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, frame.rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok;
}

}  // namespace pc
