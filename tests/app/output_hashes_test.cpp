#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/both_hosts.h"
#include "app/show.h"

namespace app {
namespace {

// Short windows of every part and of the credits, whose frames and whose machine-side samples
// (the card's or the DAC's own, before any resampling) must not change when the emulator is
// made faster. A window is the frames of `length` music ticks from `tick` on, and the samples
// that sound from its first frame until the frame after it.
struct Window {
    RunPoint from;
    uint16_t length;
    uint64_t gus_frames, gus_sound, lpt_frames, lpt_sound;
};

constexpr uint16_t kLength = 8;

// clang-format off
constexpr std::array<Window, 24> kWindows{{
    {{Run::Main, 300},     kLength,  // gouraud object
     0x11f512c4bf9b9de3ull, 0xc530710dbb84411bull, 0x11f512c4bf9b9de3ull, 0x01fa406854d683d0ull},
    {{Run::Main, 1000},    kLength,  // title spin
     0xc416cde297d56857ull, 0xc20f4cadd0de1610ull, 0xc416cde297d56857ull, 0x9a9828d3c1c4a8fbull},
    {{Run::Main, 2000},    kLength,  // picture flip
     0x73fb640481394effull, 0x9b1efcb01426deadull, 0x73fb640481394effull, 0xc5a33e751c13fd45ull},
    {{Run::Main, 3000},    kLength,  // parallax zoom
     0x354552f201e28967ull, 0xfeeb5b7832000436ull, 0x354552f201e28967ull, 0x1190dee3d34ebd9dull},
    {{Run::Main, 3900},    kLength,  // terrain
     0x7ada56708af68698ull, 0xce5664522a5bca73ull, 0x7ada56708af68698ull, 0x69232f9d4f8c8d99ull},
    {{Run::Main, 4650},    kLength,  // terrain, the path back to its start
     0xb933471165a4a87dull, 0x665ea639c6e904f0ull, 0x5cf6d8498140fea1ull, 0x2927a22d7f2c9492ull},
    {{Run::Main, 4880},    kLength,  // final picture
     0x845b0daf47c32e5bull, 0x60ae842da1e8588bull, 0x845b0daf47c32e5bull, 0xaf6099a3ab187f14ull},
    {{Run::Main, 5200},    kLength,  // palette cross-fade
     0x75711985f8a3b331ull, 0xcd58c0f0d2d3ed1bull, 0x75711985f8a3b331ull, 0xfee6e16c6552a7a7ull},
    {{Run::Main, 6000},    kLength,  // clipped star
     0x85a6513e6c4deb94ull, 0xe4f9402f0a5ccdfbull, 0x85a6513e6c4deb94ull, 0x8ddff5625dc1672aull},
    {{Run::Main, 7000},    kLength,  // trail object
     0x396a86a527106706ull, 0x49404b09bc8ba732ull, 0x897bbbf6659964a1ull, 0x5842c9254dd943f6ull},
    {{Run::Main, 7650},    kLength,  // vertical unfold
     0x95525733bd196c11ull, 0x061963ac9d578a08ull, 0xf497c6ba86faa622ull, 0x4ea4ca4032ac6a8eull},
    {{Run::Main, 8800},    kLength,  // box wall
     0x0b2b6b91de70d669ull, 0x124b2f612d480c5dull, 0x0b2b6b91de70d669ull, 0x8b37fccd95b2af00ull},
    {{Run::Main, 9500},    kLength,  // block city
     0xb760de5aaa324b04ull, 0x201800c49f756c5cull, 0xb760de5aaa324b04ull, 0x86a15a5e11f5044dull},
    {{Run::Main, 11300},   kLength,  // mesh morph
     0x183e882d155e6ee3ull, 0x3285438fdfc7d1daull, 0x4ccb5d48ea00c179ull, 0xc470e4237b0c009full},
    {{Run::Main, 12200},   kLength,  // jelly cube
     0x6630d3ca6806e661ull, 0xc197b7944fe533eaull, 0x5a395b5d8f67e7b2ull, 0x975bb4ea84fee4ccull},
    {{Run::Main, 14000},   kLength,  // lens window
     0x4400558cf195b4ffull, 0x15f22eafc3ca890full, 0x4400558cf195b4ffull, 0x50f8a66dc26b8785ull},
    {{Run::Main, 15500},   kLength,  // hexagon tunnel
     0xd996c7a74dc535b2ull, 0xf3da5f2176c7786full, 0x76fbfaa0d9a07a4eull, 0x5da238b8ca06eef2ull},
    {{Run::Main, 16500},   kLength,  // rectangle tunnel
     0x5ed417d0bc596d4aull, 0x8e4fa30b85d330a7ull, 0xe1e959d2e525eab6ull, 0xa9df59de8408181full},
    {{Run::Main, 17400},   kLength,  // rectangle tunnel, following camera
     0x6174f0832a794cdaull, 0xc996a29cc56c0683ull, 0xb2d4e10c6ce090f7ull, 0x4eaa09230e19ea3full},
    {{Run::Main, 17900},   kLength,  // picture unfold
     0xefc063ac66da5ff6ull, 0x465c3b2c99bd6d4aull, 0xefc063ac66da5ff6ull, 0xa6c652f1602e78c4ull},
    {{Run::Credits, 450},  kLength,  // fade of part four's last screen
     0x1f5599d996eb9f69ull, 0xe99f0b0030f0828dull, 0x1f5599d996eb9f69ull, 0x4caa4d0600b84b7bull},
    {{Run::Credits, 2000}, kLength,  // corridor
     0x4bc1ef7b98144321ull, 0x805d5b0c0448109bull, 0xe123304d749ee5a9ull, 0x1a0458aa3b0ecfb8ull},
    {{Run::Credits, 4000}, kLength,  // shadow lights
     0x4bacc16c48ea19b8ull, 0xb15070a7cdda1612ull, 0x303cc58f076ca588ull, 0x3c9b97d74e542ee9ull},
    {{Run::Credits, 5500}, kLength,  // credits scroller
     0x8024ab72c91b4986ull, 0x51d2e3d0c2b9c440ull, 0x61c8135b1f309b40ull, 0x9170165238e0188full},
}};
// clang-format on

struct Fnv1a {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(const void* data, size_t size) {
        auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void add_value(T v) {
        add(&v, sizeof v);
    }
};

bool inside(const RunPoint& p, const Window& w) {
    return p.run == w.from.run && p.tick >= w.from.tick && p.tick < w.from.tick + w.length;
}

bool inside_any(const RunPoint& p) {
    return std::any_of(kWindows.begin(), kWindows.end(),
                       [&](const Window& w) { return inside(p, w); });
}

struct Observed {
    Fnv1a frames;
    Fnv1a sound;
    int frame_count = 0;
    pc::Ticks sound_from = -1, sound_to = -1;  // [from, to)
};

class OutputHashes : public testing::TestWithParam<Sound> {};

TEST_P(OutputHashes, FramesAndMachineSamplesOfShortWindowsAreUnchanged) {
    Show show(built_in_show(GetParam()));
    // Only the windows are scanned out and mixed: what is made there must not depend on what
    // was skipped before.
    show.set_pixel_demand(inside_any);
    show.set_sample_demand(inside_any);

    std::array<Observed, kWindows.size()> seen{};
    std::vector<pc::AudioBlock> blocks;
    size_t open = kWindows.size();  // the window being collected, if any
    show.set_frame_observer([&](const pc::Frame& frame, const RunPoint& point) {
        if (open < kWindows.size() && !inside(point, kWindows[open])) {
            seen[open].sound_to = frame.time;
            open = kWindows.size();
        }
        for (size_t i = 0; i < kWindows.size() && open == kWindows.size(); ++i)
            if (inside(point, kWindows[i])) open = i;
        if (open == kWindows.size()) {
            EXPECT_FALSE(frame.has_pixels());
            return;
        }
        Observed& o = seen[open];
        EXPECT_TRUE(frame.has_pixels());
        if (o.sound_from < 0) o.sound_from = frame.time;
        ++o.frame_count;
        o.frames.add_value(frame.width);
        o.frames.add_value(frame.height);
        o.frames.add(frame.rgb.data(), frame.rgb.size());
    });
    show.set_audio_observer([&](const pc::AudioBlock& block) {
        if (block.source == show.audio_source()) blocks.push_back(block);
    });
    ASSERT_TRUE(show.run());

    for (const pc::AudioBlock& b : blocks) {
        size_t count = b.samples.size() / size_t(b.channels);
        pc::Ticks end = b.start + pc::Ticks(count) * b.period_num / b.period_den;
        bool overlaps = false;
        for (const Observed& o : seen) overlaps |= b.start < o.sound_to && end >= o.sound_from;
        if (!overlaps) continue;
        for (size_t k = 0; k < count; ++k) {
            pc::Ticks t = b.start + pc::Ticks(k) * b.period_num / b.period_den;
            for (Observed& o : seen) {
                if (t < o.sound_from || t >= o.sound_to) continue;
                o.sound.add(&b.samples[k * size_t(b.channels)],
                            sizeof(int16_t) * size_t(b.channels));
            }
        }
    }

    bool gus = GetParam() == Sound::Gus;
    for (size_t i = 0; i < kWindows.size(); ++i) {
        const Window& w = kWindows[i];
        const Observed& o = seen[i];
        SCOPED_TRACE(to_string(w.from));
        EXPECT_GT(o.frame_count, 0);
        EXPECT_GT(o.sound_to, o.sound_from);
        uint64_t frames = gus ? w.gus_frames : w.lpt_frames;
        uint64_t sound = gus ? w.gus_sound : w.lpt_sound;
        EXPECT_EQ(o.frames.value, frames);
        EXPECT_EQ(o.sound.value, sound);
        if (o.frames.value != frames || o.sound.value != sound)
            std::printf("%-14s frames 0x%016llxull sound 0x%016llxull\n", to_string(w.from).c_str(),
                        static_cast<unsigned long long>(o.frames.value),
                        static_cast<unsigned long long>(o.sound.value));
    }
}

INSTANTIATE_TEST_SUITE_P(BothHosts, OutputHashes, testing::Values(Sound::Gus, Sound::Lpt),
                         host_case_name);

}  // namespace
}  // namespace app
