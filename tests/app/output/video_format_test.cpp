/*
 * Renders a short stretch of the show once, to a video file and to a folder of PNG frames, then
 * checks the first against the second. ffprobe reports the stream properties, and ffmpeg decodes
 * the video back to raw RGB so that each decoded frame can be compared with the PNG of the same
 * number. The test runs once per container, with its outputs in a temporary directory that the
 * fixture makes and removes.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/verbs.h"
#include "support/child_command.h"
#include "support/png_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kModule = fs::path(RETRACE_TEST_DRIVE) / "RETRACE.MOD";
constexpr size_t kDisplayBytes = 640 * 400 * 3;

using support::decode_png;
using support::output_of;

// One stream's properties as ffprobe gives them, by name.
std::map<std::string, std::string> stream_properties(const fs::path& file, const char* stream) {
    std::istringstream lines(output_of(std::string("ffprobe -v error -select_streams ") + stream +
                                       " -show_streams -of default=nw=1 " + file.string()));
    // Lines without '=' are skipped and a repeated name keeps its last value. A missing name reads
    // as an empty string through operator[], so an absent stream fails the comparisons.
    std::map<std::string, std::string> properties;
    for (std::string line; std::getline(lines, line);)
        if (auto eq = line.find('='); eq != std::string::npos)
            properties[line.substr(0, eq)] = line.substr(eq + 1);
    return properties;
}

// Turns "30000/1001" into about 29.97. Text that doesn't parse, or a zero denominator, gives 0,
// which is far from the rate expected below.
double rate(const std::string& fraction) {
    double num = 0, den = 0;
    return std::sscanf(fraction.c_str(), "%lf/%lf", &num, &den) == 2 && den > 0 ? num / den : 0;
}

// The types of an mp4 file's top-level boxes, in the order they are stored.
std::vector<std::string> top_level_boxes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> types;
    uint8_t header[16];
    while (in.read(reinterpret_cast<char*>(header), 8)) {
        uint64_t size = 0;
        // Box sizes are big-endian: the bytes 00 00 01 20 give 288.
        for (int i = 0; i < 4; ++i) size = size << 8 | header[i];
        types.emplace_back(reinterpret_cast<char*>(header + 4), 4);
        uint64_t header_size = 8;
        if (size == 1) {  // a 64-bit size follows the type
            if (!in.read(reinterpret_cast<char*>(header + 8), 8)) break;
            size = 0;
            for (int i = 8; i < 16; ++i) size = size << 8 | header[i];
            header_size = 16;
        }
        if (size == 0) break;  // the box runs to the end of the file
        // The size counts the header too, so a smaller one would wrap the unsigned subtraction
        // below. The odd entry returned makes the search for "moov" fail and shows up in the
        // message.
        if (size < header_size) return {"bad size"};
        in.seekg(std::streamoff(size - header_size), std::ios::cur);
    }
    return types;
}

struct Container {
    const char* extension;
    const char* sound_codec;
};

class VideoFormat : public testing::TestWithParam<Container> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "retrace_video_format_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a mutable string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With the error_code overload, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
};

// The red title over the spinning object: hard coloured edges that 4:2:0 at other sizes smears.
TEST_P(VideoFormat, PlaysEverywhereAndKeepsEveryPixelsColour) {
    Options o;
    o.verb = Verb::Render;
    o.sound = Sound::Lpt;
    o.module = kModule;
    o.from = RunPoint{Run::Main, 250};
    o.to = RunPoint{Run::Main, 330};
    o.video_out = dir_ / (std::string("show") + GetParam().extension);
    o.frames_dir = dir_ / "frames";
    testing::internal::CaptureStderr();
    int code = render_show(o);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(code, 0) << said;

    auto video = stream_properties(*o.video_out, "v");
    EXPECT_EQ(video["codec_name"], "h264");
    EXPECT_TRUE(video["profile"] == "Main" || video["profile"] == "High") << video["profile"];
    EXPECT_EQ(video["pix_fmt"], "yuv420p");
    EXPECT_EQ(video["width"], "1280");
    EXPECT_EQ(video["height"], "800");
    // 1280 x 5 to 800 x 6 is 6400 to 4800, the 4:3 checked next.
    EXPECT_EQ(video["sample_aspect_ratio"], "5:6");
    EXPECT_EQ(video["display_aspect_ratio"], "4:3");
    // 25.175 MHz / (800 x 449); a Matroska file keeps times to the millisecond.
    EXPECT_NEAR(rate(video["r_frame_rate"]), 25'175'000.0 / (800 * 449), 0.01);
    EXPECT_EQ(stream_properties(*o.video_out, "a")["codec_name"], GetParam().sound_codec);
    // With moov, the index, ahead of mdat, a player can start before it has the whole file.
    if (o.video_out->extension() == ".mp4") {
        std::vector<std::string> boxes = top_level_boxes(*o.video_out);
        auto moov = std::find(boxes.begin(), boxes.end(), "moov");
        auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
        EXPECT_TRUE(moov != boxes.end() && mdat != boxes.end() && moov < mdat)
            << testing::PrintToString(boxes);
    }

    // The 1280x800 picture holds each source pixel as a 2x2 block, which shares one chroma sample
    // in 4:2:0. Nearest-neighbour scaling takes one pixel of each block without blending its
    // neighbours.
    std::string decoded = output_of("ffmpeg -v error -i " + o.video_out->string() +
                                    " -vf scale=640:400:flags=neighbor -f rawvideo -pix_fmt "
                                    "rgb24 -");
    size_t frames = decoded.size() / kDisplayBytes;
    ASSERT_GT(frames, 50u);
    // The division above rounds down, so a partial last frame shows up here.
    EXPECT_EQ(decoded.size(), frames * kDisplayBytes);
    for (size_t i = 0; i < frames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame%06zu.png", i);
        std::vector<uint8_t> png = decode_png(*o.frames_dir / name);
        ASSERT_EQ(png.size(), kDisplayBytes) << name;
        int worst = 0;
        // The cast to uint8_t matters where char is signed: a byte of 200 would otherwise count as
        // -56.
        for (size_t k = 0; k < kDisplayBytes; ++k)
            worst = std::max(worst,
                             std::abs(int(uint8_t(decoded[i * kDisplayBytes + k])) - int(png[k])));
        EXPECT_LE(worst, 14) << name;
    }
    // The loop proves a PNG for each decoded frame; the count catches PNGs with no frame in the
    // video.
    auto pngs = std::distance(fs::directory_iterator(*o.frames_dir), fs::directory_iterator());
    EXPECT_EQ(size_t(pngs), frames);
}

INSTANTIATE_TEST_SUITE_P(Containers, VideoFormat,
                         testing::Values(Container{".mp4", "aac"}, Container{".mkv", "flac"}),
                         [](const auto& info) { return std::string(info.param.extension + 1); });

}  // namespace
}  // namespace app
