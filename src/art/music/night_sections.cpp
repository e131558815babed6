// Night, in E minor: the second part. Swung hats, a gliding bass, a bell theme with its trail.
#include "art/music/sections.h"
#include "art/music/show_cues.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

using enum Instrument;

constexpr int kTonic = 64;  // E4

// Over Em C D Bm | Em C Am B.
const Phrase& theme_c() {
    static const Phrase phrase = parse_phrase(
        "B4:4 E5:4 G5:6 F#5:2 | E5:4 G5:2 E5:2 C5:8v | D5:4 F#5:4 A5:4 ~G5:2 F#5:2 |"
        "F#5:12v D5:2 B4:2 | B4:4 E5:4 G5:4 B5:4s | A5:2 G5:2 E5:4 G5:4 E5:4 |"
        "C5:4 E5:4 A5:6 G5:2 | F#5:4 D#5:4 B4:8vf");
    return phrase;
}

// The bell theme, over Em Am C B | Em Am B Em.
const Phrase& theme_d() {
    static const Phrase phrase = parse_phrase(
        "G5:2 B5:2 E6:4 D6:2 B5:2 G5:4 | A5:2 C6:2 E6:4 D6:2 C6:2 A5:4 | G5:2 C6:2 E6:4 G6:4 E6:4 |"
        "F#6:4 D#6:4 B5:8 | G5:2 B5:2 E6:4 G6:4 F#6:2 E6:2 | E6:4 C6:4 A5:4 C6:4 |"
        "B5:2 D#6:2 F#6:4 A6:4 F#6:4 | E6:8 B5:4 G5:4");
    return phrase;
}

const DrumStyle kSwing{
    {"K.d.S.d.K.dKS.d.", "K.d.S.dgK.d.S.dd"}, {"K.d.S.d.KSS.SrRR", "K.d.S.d.t.m.l.ll"}, 4, true};

}  // namespace

void night_rise(SectionWriter& w) {
    w.set_tempo(0, 125);
    write_drums(w, {{"....h.......h...", "....h.......h.h."}, {}, 4, false});
    write_bass(w, {DeepBass, {"R...............", "^.......O......."}});
    write_stars(w, kLead, {Bell, kTonic, true, 76, 91, 6, 32});
    write_chip_chords(w, kHarmony, Glass, 60);
}

void night_pulse(SectionWriter& w) {
    write_drums(w, kSwing);
    write_bass(w, {Bass, {"R.RO^.RO.O^.RgO.", "R.RO^.RORO^.R.O."}, 2});
    write_melody(w, kLead, phrase_bars(theme_c(), 0, 6), {SawLead});
    write_melody(w, kLead, phrase_bars(theme_c(), 7, 1), {SawLead}, 96);
    write_pads(w, kHarmony, {28, 4});
}

void night_trail(SectionWriter& w) {
    write_drums(w, kSwing);
    write_bass(w, {Bass, {"R.O.R.O.R.O.R.O.", "R.O.R.ORO.R.O.RO"}, 2});
    write_melody(w, kLead, theme_d(), {Bell});
    write_stars(w, kLead, {Bell, kTonic, true, 76, 91, 6, 30}, {128, 16});
    // The theme leaves a fainter trail behind it, as the picture does.
    write_echo(w, kLead, kHarmony, 3, 0.5);
}

void night_unfold(SectionWriter& w) {
    write_drum_line(w, 0, "K.d.S.d.t.t.m.l.");
    write_bass(w, {Bass, {"R.R.R.R.O.O.O.O."}});
    write_chip_chords(w, kLead, PulseLead, 64, {0, 12});
    write_slide(w, kLead, PulseLead, 71, 83, {12, 4});
    write_riser(w, kHarmony, {0, 16}, 6, 40);
}

void night_drift(SectionWriter& w) {
    write_drum_line(w, 0, "X");
    write_bass(w, {DeepBass, {"R...............", "^...............", "^..............."}});
    write_melody(w, kLead, parse_phrase("B5:8v G5:8 | E5:8v G5:4 A5:4 | F#5:16vf"), {Bell});
    write_pads(w, kHarmony, {36, 10});
    fit_ritardando(w, show::kPart3, 16);
}

}  // namespace art::music
