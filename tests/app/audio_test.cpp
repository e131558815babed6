#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "app/output/wav_writer.h"

namespace app {
namespace {

TEST(WavWriter, HeaderCarriesTheSizes) {
    auto path = std::filesystem::temp_directory_path() /
                ("retrace_wav_test_" + std::to_string(getpid()) + ".wav");
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ASSERT_GE(fd, 0);
        WavWriter w;
        ASSERT_TRUE(w.open(fd, 44100, path));
        ASSERT_TRUE(w.write({1, -1, 2, -2}));
        ASSERT_TRUE(w.finish());
        ::close(fd);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(bytes[40], 8);  // data bytes
    EXPECT_EQ(bytes[4], 36 + 8);
    EXPECT_EQ(bytes[44], 1);
    EXPECT_EQ(bytes[46], 0xFF);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace app
