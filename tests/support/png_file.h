#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

// The name the frames folder gives frame `number`.
inline std::string frame_name(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%06d.png", number);
    return name;
}

// A PNG file's pixels as RGB, with its size; empty when it cannot be read.
inline std::vector<uint8_t> decode_png(const std::filesystem::path& file, uint32_t& width,
                                       uint32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgb;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return rgb;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
    width = image.width;
    height = image.height;
    return rgb;
}

inline std::vector<uint8_t> decode_png(const std::filesystem::path& file) {
    uint32_t width = 0, height = 0;
    return decode_png(file, width, height);
}

}  // namespace support
