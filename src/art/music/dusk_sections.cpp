// Dusk, in A minor: the first part of the show, and the opening the credits run hears again.
#include "art/music/sections.h"
#include "art/music/show_cues.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

using enum Instrument;

constexpr int kTonic = 69;  // A4

// The main theme, eight bars over Am F C G | Am F E Am.
const Phrase& theme_a() {
    static const Phrase phrase = parse_phrase(
        "A4:2 C5:2 E5:4 D5:2 C5:2 E5:4 | F5:6 E5:2 C5:4 A4:4 | G4:2 C5:2 E5:4 G5:4 E5:2 D5:2 |"
        "D5:8v ~B4:4 D5:4 | A4:2 C5:2 E5:4 A5:4s G5:2 E5:2 | F5:4 E5:2 D5:2 C5:4 ~D5:4 |"
        "B4:2 E5:2 G#5:8v E5:4 | A5:12vf .:4");
    return phrase;
}

// The driving answer, over Dm Am F G | Dm Am F E.
const Phrase& theme_b() {
    static const Phrase phrase = parse_phrase(
        "D5:2 F5:2 A5:4 G5:2 F5:2 E5:2 F5:2 | E5:4 C5:2 E5:2 A5:6 G5:2 | F5:2 G5:2 A5:4 C5:4 F5:4 |"
        "G5:8v ~D5:4 B4:4 | D5:2 F5:2 A5:4 A5:2 G5:2 F5:4 | E5:2 A5:2 C5:4 E5:4 A4:4 |"
        "C5:2 F5:2 A5:4 G5:4 F5:4 | E5:4 B4:4 G#5:8vf");
    return phrase;
}

const DrumStyle kHushHats{{"..h...h...h...h.", "..h...h...h.h.hc"}, {}, 4, false};
const DrumStyle kGroove{{"K.h.S.h.K.h.S.h.", "K.h.S.h.K.hKS.hh", "K.h.S.hKK.h.S.ho"},
                        {"K.h.S.h.K.S.SrRR", "K.h.S.h.t.tmm.ll", "K.h.S.hKS.gSgSrR"},
                        4,
                        true};
const DrumStyle kDrive{{"K.hKS.h.K.hKS.hg", "K.h.S.hgK.hKS.hg", "K.hKS.hgK.hKS.ho"},
                       {"K.hKS.h.S.SrSrRR", "K.hKS.h.t.m.l.lR", "K.hKS.hgKSgSRgRR"},
                       4,
                       true};
const DrumStyle kFloatHats{{"h.d.h.d.h.d.h.dh", "h.d.h.d.h.d.o..."}, {}, 4, false};
// Every channel strikes often and falls between strokes: the credits' lights follow it.
const DrumStyle kLights{
    {"K.hKS.h.K.hKS.h.", "K.h.S.hKK.hKS.hK"}, {"K.hKS.hKS.SrS.RR", "K.h.S.hKt.tmm.lK"}, 4, true, 6};

const BassStyle kEighths{Bass, {"R.O.R.O.R.O.R.O.", "R.O.R.O.R.OR.O.O"}, 1, 2};

}  // namespace

void dusk_intro(SectionWriter& w) {
    w.set_speed(0, 6);
    w.set_tempo(0, 125);
    write_pads(w, kHarmony, {36, 20});
    write_stars(w, kLead, {Bell, kTonic, true, 76, 93, 8, 30}, {2, 20});
    write_swell(w, kBass, DeepBass, 45, {14, 16}, 8, 40);
    write_riser(w, kDrums, {16, 14}, 4, 30);
}

void dusk_hush(SectionWriter& w) {
    write_drums(w, kHushHats);
    write_bass(w, {Bass, {"R.......R...O...", "R.......R...O.F."}, 2, 3});
    write_broken_chords(w, kLead, {Pluck, "0.2.3.2.1.2.3.4.", 30, 64});
    write_pads(w, kHarmony, {32, 8});
}

void dusk_theme(SectionWriter& w) {
    // The song loops back here after the coda, which slowed everything down.
    w.set_speed(0, 6);
    w.set_tempo(0, 125);
    write_drums(w, kGroove);
    write_bass(w, kEighths);
    write_melody(w, kLead, phrase_bars(theme_a(), 0, 4), {PulseLead});
    write_pads(w, kHarmony, {28});
}

void dusk_break(SectionWriter& w) {
    write_drum_line(w, 0, "K.h.S.h.t.t.m.m.RRRR");
    write_bass(w, {Bass, {"R.R.R.R.R.R.O.O.", "O.O."}});
    write_chip_chords(w, kLead, PulseLead, 64, {0, 16});
    write_slide(w, kLead, PulseLead, 76, 83, {16, 4});
    write_riser(w, kHarmony, {0, 20}, 4, 40);
}

void dusk_drive(SectionWriter& w) {
    write_drums(w, kDrive);
    write_bass(w, {Bass, {"R..R..R.R..R..O.", "R..R..R.R..R.gO."}, 2});
    write_melody(w, kLead, phrase_bars(theme_b(), 0, 4), {SawLead});
    write_chip_chords(w, kHarmony, Glass, 60);
}

void dusk_drive_answer(SectionWriter& w) {
    write_drums(w, kDrive);
    write_bass(w, {Bass, {"R..R..R.R..R..O.", "R..R..R.R..R.gOg"}, 2});
    write_melody(w, kLead, phrase_bars(theme_b(), 4, 4), {SawLead});
    write_pads(w, kHarmony, {30, 4});
}

void dusk_return(SectionWriter& w) {
    write_drums(w, kGroove);
    write_bass(w, kEighths);
    write_melody(w, kLead, phrase_bars(theme_a(), 4, 4), {PulseLead});
    write_echo(w, kLead, kHarmony, 3, 0.45);
}

void dusk_float(SectionWriter& w) {
    write_drums(w, kFloatHats);
    write_bass(w, {DeepBass, {"^.......O.......", "^..............."}});
    write_melody(w, kLead, phrase_bars(theme_a(), 0, 4), {Bell});
    write_pads(w, kHarmony, {36, 12});
}

void dusk_build(SectionWriter& w) {
    // Eighths, then sixteenths, then at speed 3 thirty-seconds: the roll into the climax.
    w.set_speed(8, 3);
    write_snare_crescendo(w, kDrums, {0, 8}, 2, 20, 3);
    write_snare_crescendo(w, kDrums, {8, 16}, 1, 32, 2);
    write_bass(w, {Bass, {"R.R.R.R.RRRRRRRR", "RRRRRRRR"}});
    write_slide(w, kLead, PulseLead, 64, 76, {0, 24});
    write_riser(w, kHarmony, {0, 24}, 6, 44);
}

void dusk_lights(SectionWriter& w) {
    w.set_speed(0, 6);
    Span eight_bars{0, 128};
    write_drums(w, kLights, eight_bars);
    write_bass(w, {Bass, {"R.O.R.O.R.O.R.O.", "R.ROR.O.R.ROR.OO"}, 5, 1}, eight_bars);
    write_melody(w, kLead, restruck(theme_a(), 2), {PulseLead, 4});
    write_gated_pads(w, kHarmony, {"x..x..x.x..x.x..", 46, 5}, eight_bars);
    // The ninth bar plays the fourth again, the turn back to A minor.
    for (int row = 0; row < kRowsPerBar; ++row) {
        for (int ch = 0; ch < kChannels; ++ch) w.cell(128 + row, ch) = w.cell(48 + row, ch);
    }
}

void dusk_fade(SectionWriter& w) {
    write_drums(w, kHushHats);
    write_bass(w, {DeepBass, {"R...............", "R.......O......."}});
    write_melody(w, kLead, phrase_bars(theme_a(), 0, 2), {Bell});
    write_pads(w, kHarmony, {34, 6});
}

void dusk_cadence(SectionWriter& w) {
    write_drum_line(w, 0, "X.......k.......");
    write_bass(w, {DeepBass, {"R.......R......."}});
    write_melody(w, kLead, parse_phrase("G#5:8v A5:8vf"), {PulseLead});
    write_pads(w, kHarmony, {34});
    fit_ritardando(w, show::kPart2, 8);
}

}  // namespace art::music
