#include "pc/frame_png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pc {
namespace {

TEST(FramePng, RoundTripsThePixels) {
    Frame f;
    f.width = 3;
    f.height = 2;
    f.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 4, 5, 6, 250, 251, 252};
    std::vector<uint8_t> png;
    ASSERT_TRUE(encode_png(f, png));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(back, f.rgb);

    std::string path = testing::TempDir() + "/frame_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(write_png(f, path));
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> written((std::istreambuf_iterator<char>(file)), {});
    std::filesystem::remove(path);
    EXPECT_EQ(written, png);
}

TEST(FramePng, RefusesAFrameWhosePixelsDoNotFit) {
    Frame f;
    f.width = 4;
    f.height = 4;
    f.rgb.resize(10);
    std::vector<uint8_t> png{1};
    EXPECT_FALSE(encode_png(f, png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(write_png(f, testing::TempDir() + "/bad.png"));
}

}  // namespace
}  // namespace pc
