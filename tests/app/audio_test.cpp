#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "app/audio_resampler.h"
#include "app/wav_writer.h"

namespace app {
namespace {

pc::AudioBlock constant_block(int source, pc::Ticks start, int count, int16_t value, int rate) {
    pc::AudioBlock b;
    b.source = source;
    b.channels = 1;
    b.start = start;
    b.period_num = pc::kTicksPerSecond;
    b.period_den = rate;
    b.samples.assign(size_t(count), value);
    return b;
}

TEST(AudioResampler, ResamplesToSteadyRateAtExactInstants) {
    AudioResampler r(1, 0);
    std::vector<int16_t> out;
    // One second at 22050 Hz gives one second at 44100 Hz (less the last interpolation step).
    r.feed(constant_block(1, 0, 22050, 1000, 22050), out);
    EXPECT_NEAR(double(out.size()) / 2, 44100, 2);
    for (int16_t v : out) EXPECT_EQ(v, 1000);
    r.finish(pc::kTicksPerSecond, out);
    EXPECT_EQ(out.size(), 2u * 44100);
}

TEST(AudioResampler, IgnoresOtherSourcesAndFillsTheStartWithSilence) {
    AudioResampler r(2, 0);
    std::vector<int16_t> out;
    r.feed(constant_block(1, 0, 1000, 5000, 44100), out);
    EXPECT_TRUE(out.empty());
    r.feed(constant_block(2, pc::kTicksPerSecond / 10, 4410, 300, 44100), out);
    ASSERT_GE(out.size(), 2u * 4410);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2 * 4000], 0);
    EXPECT_EQ(out.back(), 300);
}

TEST(WavWriter, HeaderCarriesTheSizes) {
    auto path = std::filesystem::temp_directory_path() /
                ("retrace_wav_test_" + std::to_string(getpid()) + ".wav");
    {
        WavWriter w;
        ASSERT_TRUE(w.open(path, 44100));
        ASSERT_TRUE(w.write({1, -1, 2, -2}));
        ASSERT_TRUE(w.close());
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
