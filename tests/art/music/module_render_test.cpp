// The module rendered by libxmp (kept as default_module.wav), measured: levels, silence,
// spectrum, key and beat of each part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "art/music/show_cues.h"
#include "audio_analysis.h"
#include "default_song.h"

namespace art::music::tests {
namespace {

double decibels(double rms_value) {
    return 20 * std::log10(rms_value + 1e-12);
}

Stretch ticks(const Rendering& r, double from, double to) {
    return {r.sample_at_tick(from), std::min(r.mono.size(), r.sample_at_tick(to))};
}

TEST(DefaultModuleRendering, NeverClipsAndNeverFallsSilent) {
    const Rendering& r = default_rendering();
    ASSERT_GT(r.mono.size(), size_t(r.rate) * 255);
    int peak = 0;
    for (int16_t v : r.stereo) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 16384);  // within 6 dB of full scale
    double overall = decibels(rms(r.mono, {0, r.mono.size()}));
    EXPECT_GT(overall, -22);
    EXPECT_LT(overall, -12);
    // No second of the song, the fade-out of its very end aside, is close to silence.
    size_t second = size_t(r.rate);
    for (size_t s = 0; s + 3 * second <= r.mono.size(); s += second / 2) {
        EXPECT_GT(decibels(rms(r.mono, {s, s + second})), -36)
            << "at " << double(s) / r.rate << " s";
    }
}

// Each stretch of the show in its key: most of the tonal energy on the scale's notes.
struct KeyCase {
    const char* stretch;
    double from, to;  // clock ticks
    int tonic;        // pitch class
    bool minor;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& k) {
    return out << k.stretch;
}

class DefaultModuleKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DefaultModuleKeyTest, StaysInItsKey) {
    static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    const KeyCase& k = GetParam();
    const Rendering& r = default_rendering();
    std::array<double, 12> classes = chroma(r.mono, r.rate, ticks(r, k.from, k.to), 100, 2000);
    double total = 0, in_key = 0;
    for (double c : classes) total += c;
    for (int degree : k.minor ? kMinor : kMajor) in_key += classes[size_t((k.tonic + degree) % 12)];
    EXPECT_GT(in_key / total, 0.85);
    // And the tonic chord stands out: its three notes hold more than their share.
    int third = k.minor ? 3 : 4;
    double triad = classes[size_t(k.tonic)] + classes[size_t((k.tonic + third) % 12)] +
                   classes[size_t((k.tonic + 7) % 12)];
    EXPECT_GT(triad / total, 3.0 / 12 * 1.5);
}

INSTANTIATE_TEST_SUITE_P(Parts, DefaultModuleKeyTest,
                         ::testing::Values(KeyCase{"dusk", 250, 4990, 9, true},
                                           KeyCase{"night", 5130, 7720, 4, true},
                                           KeyCase{"amber", 8135, 12590, 5, false},
                                           KeyCase{"dawn", 13010, 18050, 2, false}),
                         [](const auto& info) { return std::string(info.param.stretch); });

// Where the drums play, what starts a sound comes on the beat: the rise in high-passed energy
// correlates with itself a beat later far more than half a row later.
struct GrooveCase {
    const char* stretch;
    double from, to;
    int tempo;
};

std::ostream& operator<<(std::ostream& out, const GrooveCase& g) {
    return out << g.stretch;
}

class DefaultModuleGrooveTest : public ::testing::TestWithParam<GrooveCase> {};

TEST_P(DefaultModuleGrooveTest, LocksToTheBeat) {
    const GrooveCase& g = GetParam();
    const Rendering& r = default_rendering();
    Stretch s = ticks(r, g.from, g.to);
    std::vector<float> edges(r.mono.size(), 0.0f);
    for (size_t i = s.first + 1; i < s.end; ++i) edges[i] = r.mono[i] - r.mono[i - 1];
    double row_seconds = 6 * 2.5 / g.tempo;
    size_t hop = size_t(std::lround(row_seconds * r.rate / 12));  // twelve hops a row
    std::vector<double> onsets = onset_strength(edges, s, hop);
    double beat = autocorrelation(onsets, 48), half_row = autocorrelation(onsets, 54);
    EXPECT_GT(beat, 0.3);
    EXPECT_GT(beat - half_row, 0.25);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, DefaultModuleGrooveTest,
    ::testing::Values(GrooveCase{"dusk_theme", 521, 1058, 125},
                      GrooveCase{"lights", show::kCreditsLights, show::kCreditsScroller, 125},
                      GrooveCase{"night", 5400, 7580, 125}, GrooveCase{"amber", 8394, 11010, 130},
                      GrooveCase{"dawn", 13550, 17780, 125}),
    [](const auto& info) { return std::string(info.param.stretch); });

// Full sections carry bass, body and air: none of the three bands is missing or swamps the rest.
TEST(DefaultModuleRendering, FullSectionsHaveBassBodyAndAir) {
    const Rendering& r = default_rendering();
    for (auto [from, to] : {std::pair{521.0, 1058.0},
                            {3515.0, 4715.0},
                            {5400.0, 7580.0},
                            {8394.0, 11010.0},
                            {15160.0, 17780.0}}) {
        SCOPED_TRACE(::testing::Message() << "ticks " << from << " to " << to);
        std::vector<double> bands =
            band_shares(r.mono, r.rate, ticks(r, from, to), {20, 150, 2000, 16000});
        EXPECT_GT(bands[0], 0.2);
        EXPECT_LT(bands[0], 0.75);
        EXPECT_GT(bands[1], 0.2);
        EXPECT_GT(bands[2], 0.01);
    }
}

}  // namespace
}  // namespace art::music::tests
