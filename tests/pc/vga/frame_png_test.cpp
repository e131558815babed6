/*
 * Checks the PNG writer by decoding its output with libpng and comparing pixels, size and palette
 * use with the frame that went in. Generated frames with a known number of colours cover both
 * sides of the palette limit. The file writer is held to the bytes of the in-memory encoder, and a
 * frame with too few pixel bytes must be refused by both.
 */
#include "pc/frame_png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pc {
namespace {

struct Decoded {
    uint32_t width = 0, height = 0;
    bool indexed = false;
    std::vector<uint8_t> rgb;
};

Decoded decode(const std::vector<uint8_t>& png) {
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // Must be read before the format is set to RGB below, which overwrites what the file header
    // said.
    d.indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGB;
    // The size depends on the format chosen above: three bytes a pixel.
    d.rgb.resize(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr));
    d.width = image.width;
    d.height = image.height;
    return d;
}

// A frame with `colours` different colours, each used by several pixels in a row and again
// further on, as in a real picture.
Frame frame_of(int colours) {
    Frame f;
    f.width = 64;
    f.height = 40;
    for (int i = 0; i < f.width * f.height; ++i) {
        // Runs of three pixels: 2560 pixels make 854 runs, enough to show all 700 colours of the
        // largest case.
        int c = (i / 3) % colours;
        // The last two bytes alone tell all colours apart: 0 gives (0, 0, 255) and 256 gives (0,
        // 1, 255).
        f.rgb.push_back(uint8_t(c * 37));
        f.rgb.push_back(uint8_t(c >> 8));
        f.rgb.push_back(uint8_t(255 - c));
    }
    return f;
}

TEST(FramePng, DecodesToTheSamePixelsIndexedUpTo256Colours) {
    for (auto [colours, indexed] :
         {std::pair{1, true}, {6, true}, {256, true}, {257, false}, {700, false}}) {
        Frame f = frame_of(colours);
        std::vector<uint8_t> png;
        ASSERT_TRUE(encode_png(f, png));
        Decoded d = decode(png);
        EXPECT_EQ(d.width, 64u);
        EXPECT_EQ(d.height, 40u);
        EXPECT_EQ(d.indexed, indexed) << colours << " colours";
        EXPECT_EQ(d.rgb, f.rgb) << colours << " colours";
    }
}

TEST(FramePng, WritesTheEncodedBytes) {
    Frame f = frame_of(5);
    std::vector<uint8_t> png;
    ASSERT_TRUE(encode_png(f, png));
    // The process id keeps test processes running side by side from sharing a file.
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
    // A 4 by 4 frame needs 48 bytes.
    f.rgb.resize(10);
    // Starts non-empty, so the check below proves that a refused frame clears the output.
    std::vector<uint8_t> png{1};
    EXPECT_FALSE(encode_png(f, png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(write_png(f, testing::TempDir() + "/bad.png"));
}

}  // namespace
}  // namespace pc
