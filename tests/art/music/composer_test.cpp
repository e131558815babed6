// The composer's parts on small fixtures: notation, packing into patterns, the build-time
// checks, the file writer and the fitted ritardando.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "art/music/effects.h"
#include "art/music/harmony.h"
#include "art/music/mod_writer.h"
#include "art/music/pattern_packer.h"
#include "art/music/phrase.h"
#include "art/music/pitch.h"
#include "art/music/score_checks.h"
#include "art/music/section_writer.h"
#include "art/music/tracks.h"
#include "support/case_name.h"

namespace art::music {
namespace {

TEST(MusicNotation, PitchNamesAndTrackerNotes) {
    EXPECT_EQ(parse_pitch("A4"), 69);
    EXPECT_EQ(parse_pitch("C#5"), 73);
    EXPECT_EQ(parse_pitch("Bb3"), 58);
    EXPECT_EQ(tracker_note(69, 60), 21);  // A-2 on an instrument whose C-2 sounds C4
    EXPECT_EQ(note_period(tracker_note(60, 60)), 428);
    EXPECT_THROW(tracker_note(59, 72), std::out_of_range);
    EXPECT_THROW(tracker_note(96, 60), std::out_of_range);
    for (const char* bad : {"H4", "A", "A#", "Ab10", "a4"}) {
        EXPECT_THROW(parse_pitch(bad), std::invalid_argument) << bad;
    }
}

TEST(MusicNotation, ProgressionsRepeatToFillTheirRows) {
    std::vector<ChordSpan> spans = parse_progression("Am F:8 C#m", 56);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].chord.root, 9);
    EXPECT_TRUE(spans[0].chord.minor());
    EXPECT_EQ(spans[1].first_row, 16);
    EXPECT_EQ(spans[1].rows, 8);
    EXPECT_FALSE(spans[1].chord.minor());
    EXPECT_EQ(spans[2].chord.root, 1);
    EXPECT_EQ(spans[3].first_row, 40);  // Am again
    EXPECT_EQ(spans[3].chord.root, 9);
    EXPECT_THROW(parse_progression("Xm", 16), std::invalid_argument);
}

TEST(MusicNotation, PhrasesCarryLengthsAndArticulation) {
    Phrase p = parse_phrase("A4:2 ~C5:4vf | .:2 Bb4s");
    ASSERT_EQ(p.notes.size(), 4u);
    EXPECT_EQ(p.rows, 10);
    EXPECT_EQ(p.notes[1].pitch, 72);
    EXPECT_TRUE(p.notes[1].glide && p.notes[1].vibrato && p.notes[1].fade);
    EXPECT_EQ(p.notes[2].pitch, -1);
    EXPECT_EQ(p.notes[3].start, 8);
    EXPECT_EQ(p.notes[3].length, 2);  // the length carries on
    EXPECT_TRUE(p.notes[3].scoop);
    Phrase struck = restruck(parse_phrase("A4:6v"), 2);
    ASSERT_EQ(struck.notes.size(), 3u);
    EXPECT_EQ(struck.notes[2].start, 4);
    EXPECT_FALSE(struck.notes[0].vibrato);
    EXPECT_THROW(parse_phrase("A4:x"), std::invalid_argument);
}

// Sections of distinct notes: each row's note on channel 1 tells the rows apart.
Score numbered_score(const std::vector<int>& section_rows) {
    Score score;
    for (size_t s = 0; s < section_rows.size(); ++s) {
        int first = score.size();
        score.add_section(std::string(1, char('a' + s)), section_rows[s]);
        for (int r = 0; r < section_rows[s]; ++r) {
            ScoreCell& c = score.row(first + r).cells[0];
            c.note = (first + r) % kTrackerNotes;
            c.instrument = uint8_t(1 + (first + r) / kTrackerNotes % 31);
        }
    }
    return score;
}

TEST(PatternPacker, ShortSectionsBreakAndTheSongJumpsBack) {
    Score score = numbered_score({64, 20, 30});
    score.row(70).speed = 3;
    PackedSong song = pack_score(score, 1);
    ASSERT_EQ(song.patterns.size(), 3u);
    EXPECT_EQ(song.orders, (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(song.section_orders, (std::vector<int>{0, 1, 2}));
    auto has = [](const PatternRow& row, uint8_t effect, uint8_t param) {
        for (const Cell& c : row) {
            if (c.effect == effect && c.param == param) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(song.patterns[1].rows[19], fx::kPatternBreak, 0));
    EXPECT_TRUE(has(song.patterns[1].rows[6], fx::kSpeedTempo, 3));
    EXPECT_TRUE(has(song.patterns[2].rows[29], fx::kPositionJump, 1));
    EXPECT_EQ(song.patterns[2].rows[30][0], Cell{});
}

TEST(PatternPacker, ARepeatedEndingPlaysFromInsideItsPattern) {
    Score score = numbered_score({64, 64, 16, 8});
    for (int r = 0; r < 16; ++r) score.row(128 + r) = score.row(48 + r);
    PackedSong song = pack_score(score, 0);
    EXPECT_EQ(song.patterns.size(), 3u);
    EXPECT_EQ(song.orders, (std::vector<uint8_t>{0, 1, 0, 2}));
    const PatternRow& last = song.patterns[1].rows[63];
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const Cell& c) {
        return c.effect == fx::kPatternBreak && c.param == 0x48;  // row 48, in decimal digits
    }));
}

TEST(PatternPacker, FlowCommandsTakeAFreeColumnOrAnOrnament) {
    Score score = numbered_score({16});
    for (ScoreCell& c : score.row(4).cells) c.set_effect(fx::kVolumeSlide, 0x01);
    score.row(4).tempo = 100;
    EXPECT_THROW(pack_score(score, 0), std::runtime_error);
    score.row(4).cells[2].optional = true;
    PackedSong song = pack_score(score, 0);
    EXPECT_EQ(song.patterns[0].rows[4][2].effect, fx::kSpeedTempo);
    EXPECT_EQ(song.patterns[0].rows[4][2].param, 100);
}

Sample sample_of(size_t bytes) {
    Sample s;
    s.name = "test";
    s.data.assign(bytes, 0);
    return s;
}

struct CheckCase {
    const char* fault;
    int note;
    uint8_t instrument, effect, param;
    int speed;
    bool throws;
};

std::ostream& operator<<(std::ostream& out, const CheckCase& k) {
    return out << k.fault;
}

class ScoreCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ScoreCheckTest, RejectsWhatWouldNeverSoundRight) {
    const CheckCase& k = GetParam();
    Score score;
    score.add_section("s", 4);
    score.row(0).speed = uint8_t(k.speed);
    ScoreCell& c = score.row(1).cells[1];
    c.note = k.note;
    c.instrument = k.instrument;
    c.set_effect(k.effect, k.param);
    std::vector<Sample> samples = {sample_of(1024)};
    if (k.throws) {
        EXPECT_THROW(check_score(score, samples), std::runtime_error);
    } else {
        EXPECT_NO_THROW(check_score(score, samples));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ScoreCheckTest,
    ::testing::Values(CheckCase{"cut_in_time", 12, 1, fx::kExtended, 0xC5, 6, false},
                      CheckCase{"cut_never", 12, 1, fx::kExtended, 0xC6, 6, true},
                      CheckCase{"retrigger_at_speed_3", 12, 1, fx::kExtended, 0x93, 3, true},
                      CheckCase{"delay_without_note", -1, 1, fx::kExtended, 0xD2, 6, true},
                      CheckCase{"offset_inside", 12, 1, fx::kSampleOffset, 0x03, 6, false},
                      CheckCase{"offset_past_end", 12, 1, fx::kSampleOffset, 0x04, 6, true},
                      CheckCase{"note_without_instrument", 12, 0, 0, 0, 6, true},
                      CheckCase{"arpeggio_past_b3", 30, 1, fx::kArpeggio, 0x37, 6, true},
                      CheckCase{"slide_past_b3", 34, 1, fx::kSlideUp, 0x04, 6, true},
                      CheckCase{"slide_inside", 34, 1, fx::kSlideUp, 0x01, 6, false},
                      CheckCase{"volume_above_64", 12, 1, fx::kSetVolume, 65, 6, true}),
    [](const auto& info) { return std::string(info.param.fault); });

TEST(ModWriter, LaysOutTheHeaderAndRefusesBrokenSamples) {
    Module module;
    module.title = "t";
    module.samples = {sample_of(100)};
    module.patterns.resize(2);
    module.orders = {1, 0, 1};
    std::vector<uint8_t> bytes = write_mod(module);
    EXPECT_EQ(bytes.size(), 1084u + 2 * 1024 + 100);
    EXPECT_EQ(bytes[950], 3);
    EXPECT_EQ(bytes[951], 0x7F);
    EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
    EXPECT_EQ(bytes[42] << 8 | bytes[43], 50);  // length in words
    EXPECT_EQ(bytes[48] << 8 | bytes[49], 1);   // one word: no loop

    Module odd = module;
    odd.samples[0].data.push_back(0);
    EXPECT_THROW(write_mod(odd), std::invalid_argument);
    Module past = module;
    past.samples[0].loop_start = 64;
    past.samples[0].loop_length = 40;
    EXPECT_THROW(write_mod(past), std::invalid_argument);
    Module unnamed = module;
    unnamed.orders = {0};
    EXPECT_THROW(write_mod(unnamed), std::invalid_argument);  // pattern 1 stored but never played
}

class RitardandoTest : public ::testing::TestWithParam<double> {};

TEST_P(RitardandoTest, LandsTheNextSectionOnItsTick) {
    Score score;
    int section = score.add_section("slowing", 32);
    score.add_section("after", 16);
    double target = 32 * row_clock_ticks(6, 125) + GetParam();
    SectionWriter w(score, section, "Am", 1);
    fit_ritardando(w, target, 16);
    EXPECT_NEAR(score.clock_tick_at(32), target, 2.0);
    EXPECT_LE(score.tempo_at(31), score.tempo_at(20));
    EXPECT_LE(score.tempo_at(20), 125);
}

INSTANTIATE_TEST_SUITE_P(Extra, RitardandoTest, ::testing::Values(0.0, 6.0, 20.0, 45.0),
                         support::CaseName{});

}  // namespace
}  // namespace art::music
