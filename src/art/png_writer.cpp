#include <png.h>

#include <cstdio>
#include <vector>

#include "art/asset_bundle.h"

namespace art {

bool write_png(const std::filesystem::path& file, const IndexedImage& image, const Palette& palette,
               int scale) {
    FILE* fp = std::fopen(file.c_str(), "wb");
    if (!fp) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        return false;
    }
    png_init_io(png, fp);
    int w = image.width * scale, h = image.height * scale;
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb6 c = palette[image.at(x / scale, y / scale)];
            row[size_t(x) * 3 + 0] = png_byte((c.r << 2) | (c.r >> 4));
            row[size_t(x) * 3 + 1] = png_byte((c.g << 2) | (c.g >> 4));
            row[size_t(x) * 3 + 2] = png_byte((c.b << 2) | (c.b >> 4));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
    return true;
}

}  // namespace art
