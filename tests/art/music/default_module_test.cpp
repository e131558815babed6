// The module file as bytes: the format's rules and the faults a player would not report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "art/music/default_module.h"
#include "art/music/pitch.h"
#include "default_song.h"
#include "song_walk.h"

namespace art::music::tests {
namespace {

const std::set<uint16_t> kPeriods(kNotePeriods.begin(), kNotePeriods.end());

int note_of(uint16_t period) {
    return int(std::find(kNotePeriods.begin(), kNotePeriods.end(), period) - kNotePeriods.begin());
}

TEST(DefaultModuleFile, ComposingAgainGivesTheSameBytes) {
    EXPECT_EQ(art::compose_default_module(), default_module_bytes());
}

TEST(DefaultModuleFile, HeaderDescribesAFourChannelSong) {
    const ModFile& mod = default_mod_file();
    EXPECT_EQ(mod.signature, "M.K.");
    EXPECT_EQ(mod.title, "retrace");
    EXPECT_EQ(mod.restart, 0x7F);  // no restart byte: the song's last row jumps back itself
    EXPECT_GE(mod.song_length, 1);
    EXPECT_LE(mod.pattern_count, 64);
    for (int pos = 0; pos < mod.song_length; ++pos)
        EXPECT_LT(mod.orders[size_t(pos)], mod.pattern_count);
    for (size_t pos = mod.song_length; pos < 128; ++pos) EXPECT_EQ(mod.orders[pos], 0) << pos;
    EXPECT_LT(mod.bytes.size(), 300u * 1024);
}

TEST(DefaultModuleFile, SamplesAndLoopsStayInsideTheirData) {
    const ModFile& mod = default_mod_file();
    int used = 0;
    for (int i = 0; i < 31; ++i) {
        const SampleHeader& s = mod.samples[size_t(i)];
        SCOPED_TRACE(s.name);
        EXPECT_LE(s.volume, 64);
        EXPECT_EQ(s.finetune, 0);
        if (s.length == 0) {
            EXPECT_EQ(s.volume, 0);
            continue;
        }
        ++used;
        EXPECT_LE(s.length, 65534u);
        EXPECT_GE(s.loop_length, 2u);
        EXPECT_LE(s.loop_start + s.loop_length, s.length);
        if (s.loop_length == 2) {
            // A one-shot starts with a silent word and ends near silence.
            EXPECT_EQ(s.loop_start, 0u);
            EXPECT_EQ(mod.sample_byte(i, 0), 0);
            EXPECT_EQ(mod.sample_byte(i, 1), 0);
            EXPECT_LE(std::abs(mod.sample_byte(i, s.length - 1)), 2);
            continue;
        }
        // A loop's seam is no bigger a step than the loop takes anywhere inside it.
        int largest_step = 0;
        for (uint32_t n = s.loop_start + 1; n < s.loop_start + s.loop_length; ++n) {
            largest_step =
                std::max(largest_step, std::abs(mod.sample_byte(i, n) - mod.sample_byte(i, n - 1)));
        }
        int seam = std::abs(mod.sample_byte(i, s.loop_start) -
                            mod.sample_byte(i, s.loop_start + s.loop_length - 1));
        EXPECT_LE(seam, largest_step);
    }
    EXPECT_GE(used, 12);  // drums, basses, leads, pads
}

TEST(DefaultModuleFile, NotesArePeriodsOfTheTableOnLoadedInstruments) {
    const ModFile& mod = default_mod_file();
    for (int p = 0; p < mod.pattern_count; ++p) {
        for (int row = 0; row < 64; ++row) {
            for (int ch = 0; ch < 4; ++ch) {
                CellView c = mod.cell(p, row, ch);
                SCOPED_TRACE(::testing::Message()
                             << "pattern " << p << " row " << row << " channel " << ch);
                if (c.period) {
                    EXPECT_TRUE(kPeriods.count(c.period)) << c.period;
                }
                if (c.instrument) {
                    ASSERT_LE(c.instrument, 31);
                    EXPECT_GT(mod.samples[c.instrument - 1u].length, 0u);
                }
            }
        }
    }
}

// Along the order of play: timed commands that fire at the speed in force, offsets inside
// their sample, arpeggios inside the note range, breaks and jumps that land.
TEST(DefaultModuleFile, CommandsTakeEffectWhereTheyArePlayed) {
    const ModFile& mod = default_mod_file();
    std::array<int, 4> instrument{}, note{};
    note.fill(-1);
    int rows = 0;
    walk_song(mod, [&](const WalkStep& step) {
        ++rows;
        for (int ch = 0; ch < 4; ++ch) {
            CellView c = mod.cell(step.pattern, step.row, ch);
            SCOPED_TRACE(::testing::Message() << "position " << step.pos << " row " << step.row
                                              << " channel " << ch + 1);
            if (c.instrument) instrument[size_t(ch)] = c.instrument;
            if (c.period) {
                ASSERT_NE(instrument[size_t(ch)], 0) << "a note before any instrument";
                note[size_t(ch)] = note_of(c.period);
            }
            uint8_t x = c.param >> 4, y = c.param & 0x0F;
            switch (c.effect) {
                case 0x0:
                    if (c.param) {
                        EXPECT_LT(note[size_t(ch)] + std::max(x, y), kTrackerNotes);
                    }
                    break;
                case 0x9:
                    EXPECT_LT(c.param * 256u,
                              mod.samples[size_t(instrument[size_t(ch)] - 1)].length);
                    break;
                case 0xB:
                    EXPECT_LT(c.param, mod.song_length);
                    break;
                case 0xC:
                    EXPECT_LE(c.param, 64);
                    break;
                case 0xD:
                    EXPECT_LE(x, 6);
                    EXPECT_LE(y, 9);
                    EXPECT_LE(x * 10 + y, 63);
                    break;
                case 0xE:
                    if (x == 0x9 || x == 0xC || x == 0xD) {
                        EXPECT_GT(y, 0);
                        EXPECT_LT(y, step.speed) << "never fires at this speed";
                    }
                    if (x == 0xD) {
                        EXPECT_NE(c.period, 0) << "a delay with no note";
                    }
                    break;
                case 0xF:
                    EXPECT_NE(c.param, 0);
                    break;
                default:
                    break;
            }
        }
    });
    EXPECT_GT(rows, 2000);
}

TEST(DefaultModuleFile, PlaysEveryCommandThePlayersSupport) {
    const ModFile& mod = default_mod_file();
    std::map<std::string, int> uses;
    walk_song(mod, [&](const WalkStep& step) {
        for (int ch = 0; ch < 4; ++ch) {
            CellView c = mod.cell(step.pattern, step.row, ch);
            static const char* kHex = "0123456789ABCDEF";
            std::string name(1, kHex[c.effect]);
            if (c.effect == 0 && c.param == 0) continue;
            if (c.effect == 0xE) name += kHex[c.param >> 4];
            if (c.effect == 0xF) name += c.param < 0x20 ? " speed" : " tempo";
            if (c.effect == 0xD && c.param != 0) name += " into a row";
            ++uses[name];
        }
    });
    for (const char* command : {"0",
                                "1",
                                "2",
                                "3",
                                "4",
                                "5",
                                "6",
                                "9",
                                "A",
                                "B",
                                "C",
                                "D",
                                "D into a row",
                                "E1",
                                "E2",
                                "E9",
                                "EA",
                                "EB",
                                "EC",
                                "ED",
                                "F speed",
                                "F tempo"}) {
        EXPECT_GT(uses[command], 0) << command;
    }
}

}  // namespace
}  // namespace art::music::tests
