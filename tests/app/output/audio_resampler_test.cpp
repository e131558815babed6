#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

#include "app/output/audio_resampler.h"
#include "pc/gf1/audio_output.h"
#include "pc/lpt_dac.h"

namespace app {
namespace {

constexpr int kCard = pc::gf1::AudioOutput::kSource;
constexpr int kDac = pc::LptDac::kSource;
constexpr int kBlockFrames = 441;  // about what the card hands over per frame of the show

using SampleAt = std::function<int16_t(int64_t)>;

// Samples first .. first + count of a device clocked like the card, handed over in blocks as
// the devices do; every channel carries `value` of the sample's index.
void feed_run(AudioResampler& r, int source, int channels, const pc::gf1::SampleClock& clock,
              int64_t first, int64_t count, const SampleAt& value, std::vector<int16_t>& out,
              int64_t block_frames = kBlockFrames) {
    pc::AudioBlock block;
    block.source = source;
    block.channels = channels;
    block.period_num = clock.period_num;
    block.period_den = clock.period_den;
    for (int64_t k = first; k < first + count; k += block_frames) {
        int64_t n = std::min(block_frames, first + count - k);
        block.start = clock.time_of(k);
        block.samples.resize(size_t(n * channels));
        for (int64_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                block.samples[size_t(i * channels + c)] = value(k + i);
        r.feed(block, out);
    }
}

pc::gf1::SampleClock dac_clock(pc::Ticks anchor) {
    return {anchor, pc::kTicksPerSecond, pc::LptDac::kOutputRate};
}

std::vector<double> left_channel(const std::vector<int16_t>& out, size_t first, size_t count) {
    std::vector<double> left(count);
    for (size_t i = 0; i < count; ++i) left[i] = out[2 * (first + i)];
    return left;
}

// Magnitude of DFT bin k of the signal under a 4-term Blackman-Harris window (side lobes
// 92 dB down), by Goertzel's recurrence.
double windowed_bin(const std::vector<double>& x, int k) {
    const double n = double(x.size());
    const double w = 2 * std::numbers::pi * k / n;
    const double coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double p = 2 * std::numbers::pi * double(i) / n;
        double win =
            0.35875 - 0.48829 * std::cos(p) + 0.14128 * std::cos(2 * p) - 0.01168 * std::cos(3 * p);
        double s = x[i] * win + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2));
}

TEST(AudioResampler, ImagesOfATenKilohertzToneFromTheCardAreNinetyDecibelsDown) {
    auto clock = pc::gf1::SampleClock::for_voices(0, 20);  // 30870 Hz
    const double rate = 30870;
    AudioResampler r(kCard, 0);
    std::vector<int16_t> out;
    feed_run(
        r, kCard, 2, clock, 0, int64_t(rate / 2),
        [&](int64_t k) {
            return int16_t(std::lround(20000 * std::sin(2 * std::numbers::pi * 10000 * k / rate)));
        },
        out);
    r.finish(pc::kTicksPerSecond / 2, out);

    constexpr int kWindow = 8192;
    ASSERT_GE(out.size(), 2u * (4096 + kWindow));
    std::vector<double> x = left_channel(out, 4096, kWindow);
    const double bin_hz = double(AudioResampler::kRate) / kWindow;
    int tone_bin = int(std::lround(10000 / bin_hz));
    double tone = 0;
    for (int k = tone_bin - 2; k <= tone_bin + 2; ++k) tone = std::max(tone, windowed_bin(x, k));
    // The tone itself comes through at its level (the window keeps 0.35875 of it, and loses
    // up to 0.8 dB between bins).
    EXPECT_NEAR(20 * std::log10(tone / (20000 * 0.35875 * kWindow / 2)), 0, 1.0);

    double loudest_image = 0;
    int loudest_bin = 0;
    for (int k = int(std::ceil(rate / 2 / bin_hz)); k <= kWindow / 2; ++k) {
        double m = windowed_bin(x, k);
        if (m > loudest_image) loudest_image = m, loudest_bin = k;
    }
    EXPECT_LT(20 * std::log10(loudest_image / tone), -90) << "at " << loudest_bin * bin_hz << " Hz";
}

TEST(AudioResampler, SameBlocksGiveTheSameBytesHoweverTheyAreSplit) {
    auto clock = pc::gf1::SampleClock::for_voices(pc::kTicksPerSecond / 3, 20);
    auto noise = [](int64_t k) { return int16_t((k * 2654435761u) >> 16); };
    auto run = [&](int64_t block_frames) {
        AudioResampler r(kCard, 0);
        std::vector<int16_t> out;
        feed_run(r, kCard, 2, clock, 0, 20000, noise, out, block_frames);
        r.finish(pc::kTicksPerSecond, out);
        return out;
    };
    std::vector<int16_t> once = run(kBlockFrames);
    EXPECT_EQ(once.size(), 2u * AudioResampler::kRate);
    EXPECT_EQ(run(kBlockFrames), once);
    EXPECT_EQ(run(1000), once);
}

TEST(AudioResampler, OtherSourcesAreIgnoredAndTimeWithoutSoundIsSilence) {
    const pc::Ticks origin = pc::kTicksPerSecond / 7;
    AudioResampler r(kDac, origin);
    std::vector<int16_t> out;
    feed_run(
        r, kCard, 2, pc::gf1::SampleClock::for_voices(0, 20), 0, 30870,
        [](int64_t) { return int16_t(5000); }, out);
    EXPECT_TRUE(out.empty());
    // Sound from 0.2 s to 0.3 s past the origin, then a break, then sound to 0.5 s.
    auto level = [](int64_t) { return int16_t(300); };
    feed_run(r, kDac, 1, dac_clock(origin + pc::kTicksPerSecond / 5), 0, 4410, level, out);
    feed_run(r, kDac, 1, dac_clock(origin + 2 * pc::kTicksPerSecond / 5), 0, 4410, level, out);
    r.finish(origin + pc::kTicksPerSecond, out);
    ASSERT_EQ(out.size(), 2u * AudioResampler::kRate);
    auto at = [&](double seconds) { return out[2 * size_t(seconds * AudioResampler::kRate)]; };
    EXPECT_EQ(at(0.1), 0);
    EXPECT_EQ(at(0.25), 300);
    EXPECT_EQ(at(0.35), 0);
    EXPECT_EQ(at(0.45), 300);
    EXPECT_EQ(at(0.9), 0);
    EXPECT_EQ(out[1], out[0]);  // mono on both sides
}

// A click on the device's clock lands on the output sample of its instant, however the
// device's clock was started, changed or broken off before it.
struct ClickCase {
    const char* name;
    int source;
    int channels;
    std::vector<pc::gf1::SampleClock> clocks;  // each run of sound in turn, 0.1 s long
    int64_t click;                             // index on the last clock
};

class AudioResamplerClick : public testing::TestWithParam<ClickCase> {};

TEST_P(AudioResamplerClick, LandsOnTheOutputSampleOfItsInstant) {
    const ClickCase& c = GetParam();
    const pc::Ticks origin = 1'234'567'891;
    AudioResampler r(c.source, origin);
    std::vector<int16_t> out;
    for (size_t i = 0; i < c.clocks.size(); ++i) {
        const auto& clock = c.clocks[i];
        bool last = i + 1 == c.clocks.size();
        int64_t per_second = std::llround(double(pc::kTicksPerSecond) * double(clock.period_den) /
                                          double(clock.period_num));
        int64_t count = last ? c.click + per_second / 10 : per_second / 10;
        int64_t click = last ? c.click : -1;
        // Only the stretch around the click is anything but silence, so long runs stay cheap.
        feed_run(
            r, c.source, c.channels, clock, 0, count,
            [&](int64_t k) { return int16_t(k == click ? 30000 : 0); }, out, 1 << 16);
    }
    pc::Ticks at = c.clocks.back().time_of(c.click);
    r.finish(at + pc::kTicksPerSecond / 10, out);

    double expected = double(at - origin) * AudioResampler::kRate / double(pc::kTicksPerSecond);
    size_t loudest = 0;
    for (size_t n = 0; n < out.size() / 2; ++n)
        if (std::abs(out[2 * n]) > std::abs(out[2 * loudest])) loudest = n;
    EXPECT_NEAR(double(loudest), expected, 1.0);
    EXPECT_GT(out[2 * loudest], 10000);
}

pc::gf1::SampleClock card(pc::Ticks anchor, int voices) {
    return pc::gf1::SampleClock::for_voices(anchor, voices);
}

const pc::Ticks kOdd = 987'654'321'987;  // an instant off both sample grids
const pc::gf1::SampleClock kFirst = card(kOdd, 20);
const pc::Ticks kFirstEnd = kFirst.time_of(30870 / 10);

INSTANTIATE_TEST_SUITE_P(
    Clocks, AudioResamplerClick,
    testing::Values(ClickCase{"CardFromItsStart", kCard, 2, {kFirst}, 1234},
                    ClickCase{"CardAfterFiveMinutes", kCard, 2, {kFirst}, 340 * 30870 + 17},
                    ClickCase{"CardAfterARateChange", kCard, 2, {kFirst, card(kFirstEnd, 14)}, 777},
                    ClickCase{"CardAfterABreak",
                              kCard,
                              2,
                              {kFirst, card(kFirstEnd + 3 * pc::kTicksPerSecond / 10 + kOdd, 20)},
                              501},
                    ClickCase{"DacFromItsStart", kDac, 1, {dac_clock(kOdd)}, 999},
                    ClickCase{"DacAfterFiveMinutes", kDac, 1, {dac_clock(kOdd)}, 340 * 44100 + 3}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app
