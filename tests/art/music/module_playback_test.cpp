// The module as libxmp plays it: what it loads, how long it lasts, where its sections fall on
// the show's clock, and the channel levels the credits' lights follow.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/music/show_cues.h"
#include "default_song.h"
#include "xmp_song.h"

namespace art::music::tests {
namespace {

TEST(DefaultModulePlayback, LibxmpLoadsTheSongAsWritten) {
    XmpSong song(default_module_bytes());
    ASSERT_TRUE(song.loaded());
    xmp_module_info info = song.module_info();
    const ModFile& mod = default_mod_file();
    EXPECT_STREQ(info.mod->type, "Protracker M.K.");
    EXPECT_EQ(info.mod->chn, 4);
    EXPECT_EQ(info.mod->len, mod.song_length);
    EXPECT_EQ(info.mod->pat, mod.pattern_count);
    EXPECT_EQ(info.mod->ins, 31);
    EXPECT_EQ(info.num_sequences, 1);
    EXPECT_EQ(std::vector<uint8_t>(info.mod->xxo, info.mod->xxo + info.mod->len),
              std::vector<uint8_t>(mod.orders.begin(), mod.orders.begin() + mod.song_length));
}

TEST(DefaultModulePlayback, LastsThroughTheMainShowAndItsFadeButNotMuchLonger) {
    XmpSong song(default_module_bytes());
    double seconds = song.module_info().seq_data[0].duration / 1000.0;
    double needed = (show::kMainShowEnd + show::kClosingFade) / kClockTicksPerSecond;
    EXPECT_GE(seconds, needed);
    EXPECT_LE(seconds, needed + 20);
    EXPECT_GE(seconds, (show::kCreditsEnd + show::kClosingFade) / kClockTicksPerSecond);
}

// Each cued section starts on its pattern's first row within a row (8.4 ticks) of the change.
TEST(DefaultModulePlayback, SectionsStartWhereTheShowChanges) {
    const Rendering& r = default_rendering();
    std::set<uint16_t> cued;
    for (const Cue& cue : default_song().cues) {
        SCOPED_TRACE(cue.section);
        cued.insert(cue.target_tick);
        auto first = std::find_if(r.frames.begin(), r.frames.end(),
                                  [&](const PlayedFrame& f) { return f.pos == cue.order; });
        ASSERT_NE(first, r.frames.end());
        EXPECT_EQ(first->row, 0);
        EXPECT_NEAR(first->tick, cue.target_tick, 8.0);
        EXPECT_NEAR(first->tick, cue.planned_tick, 0.5);
    }
    for (uint16_t change : {show::kPart1, show::kPart2, show::kPart3, show::kPart4,
                            show::kCreditsCorridor, show::kCreditsLights, show::kCreditsScroller}) {
        EXPECT_TRUE(cued.count(change)) << change;
    }
}

TEST(DefaultModulePlayback, PeriodsStayInTheProTrackerRange) {
    for (const PlayedFrame& f : default_rendering().frames) {
        for (unsigned period : f.period) {
            if (period == 0) continue;
            EXPECT_GE(period, 113u * 4096) << "position " << f.pos << " row " << f.row;
            EXPECT_LE(period, 856u * 4096) << "position " << f.pos << " row " << f.row;
        }
    }
}

// The two hosts' levels: under the mixing host a row naming an instrument sets its volume and
// a volume command its value, falling by 2 a player tick; under the wavetable host the level
// is the channel's volume. Either way every channel must swing during the lights window.
struct Levels {
    std::array<int, 4> mixing{}, wavetable{};
};

std::vector<std::pair<double, Levels>> levels_through_the_song() {
    const ModFile& mod = default_mod_file();
    std::vector<std::pair<double, Levels>> out;
    Levels levels;
    for (const PlayedFrame& f : default_rendering().frames) {
        for (size_t ch = 0; ch < 4; ++ch) {
            int& mixing = levels.mixing[ch];
            mixing = std::max(0, mixing - 2);
            if (f.frame == 0) {
                CellView c = mod.cell(mod.orders[size_t(f.pos)], f.row, int(ch));
                if (c.instrument) mixing = mod.samples[c.instrument - 1u].volume;
                if (c.effect == 0xC) mixing = std::min<int>(c.param, 64);
            }
            levels.wavetable[ch] = std::min(f.volume[ch], 63);
        }
        out.emplace_back(f.tick, levels);
    }
    return out;
}

TEST(DefaultModulePlayback, EveryChannelPulsesUnderTheCreditsLights) {
    auto levels = levels_through_the_song();
    constexpr double kWindow = kClockTicksPerSecond;  // every second of the window
    for (double from = show::kCreditsLights; from + kWindow <= show::kCreditsScroller;
         from += kWindow / 2) {
        for (int host = 0; host < 2; ++host) {
            for (size_t ch = 0; ch < 4; ++ch) {
                int low = 64, high = 0;
                for (const auto& [tick, l] : levels) {
                    if (tick < from || tick >= from + kWindow) continue;
                    int level = host == 0 ? l.mixing[ch] : l.wavetable[ch];
                    low = std::min(low, level);
                    high = std::max(high, level);
                }
                SCOPED_TRACE(::testing::Message()
                             << (host == 0 ? "mixing" : "wavetable") << " host, channel " << ch + 1
                             << ", tick " << from);
                EXPECT_GE(high, 30);
                EXPECT_GE(high - low, 20);
            }
        }
    }
}

}  // namespace
}  // namespace art::music::tests
