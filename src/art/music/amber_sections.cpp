// Amber, in F major at a brighter tempo: the third part, warm and bouncing.
#include "art/music/sections.h"
#include "art/music/show_cues.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

using enum Instrument;

// Over F Am Bb C | Dm Bb F C.
const Phrase& theme_e() {
    static const Phrase phrase = parse_phrase(
        "A4:4 C5:4 F5:6 E5:2 | E5:4 C5:4 A4:4 C5:4 | D5:4 F5:4 Bb5:6 A5:2 | G5:12v E5:4 |"
        "A5:6 G5:2 F5:4 D5:4 | D5:4 F5:2 G5:2 F5:4 D5:4 | C5:2 F5:2 A5:4 G5:4 F5:4 |"
        "E5:4 G5:4 E5:4 C5:4");
    return phrase;
}

const DrumStyle kHouse{
    {"K.o.S.o.K.o.S.o.", "K.oKS.o.K.o.S.oK"}, {"K.o.S.o.S.S.SrRR", "K.o.S.o.t.t.m.l."}, 4, true};
const DrumStyle kCity{
    {"K.h.S.h.K.h.S.h.", "K.hhS.h.K.hhS.hh"}, {"K.h.S.h.KSgS.SRR", "K.hhS.h.t.m.m.l."}, 4, true};
const DrumStyle kBounce{{"K.hKS.hKK.hKS.h.", "K.hKS.h.K.hKS.hg"}, {"K.hKS.hKS.S.RrRR"}, 4, true};

}  // namespace

void amber_glow(SectionWriter& w) {
    w.set_tempo(0, 130);
    write_drums(w, {{"..h...h...h...hh", "..h...h...h.o..."}, {}, 4, false});
    write_bass(w, {Bass, {"R.......R.O.....", "R.......R.O...F."}, 2, 3});
    write_broken_chords(w, kLead, {Pluck, "0.2.3.4.3.2.1.2.", 30, 64});
    write_pads(w, kHarmony, {34, 10});
}

void amber_boxes(SectionWriter& w) {
    write_drums(w, kHouse);
    write_bass(w, {Bass, {"R.RO.R.OR.RO.R.O", "R.RO.R.OR.RO.RgO"}, 2});
    write_melody(w, kLead, theme_e(), {SawLead});
    write_melody(w, kLead, phrase_bars(theme_e(), 0, 3), {SawLead}, 128);
    write_gated_pads(w, kHarmony, {"..x...x...x...x.", 34, 4});
}

void amber_city(SectionWriter& w) {
    write_drums(w, kCity);
    write_bass(w, {Bass, {"R.O.R.O.R.O.R.O.", "R.O.R.O.R.ORO.F."}, 2});
    Phrase answer = phrase_bars(theme_e(), 4, 4);
    write_melody(w, kLead, answer, {PulseLead});
    write_melody(w, kLead, answer, {PulseLead}, 64);
    write_broken_chords(w, kHarmony, {Pluck, "0.2.3.2.4.2.3.2.", 26, 60});
}

void amber_mesh(SectionWriter& w) {
    write_drums(w, {{"h...h...h...h...", "h.h.h...h.h.h.o."}, {}, 4, false});
    write_bass(w, {DeepBass, {"^...............", "^.......O......."}});
    const Phrase& e = theme_e();
    write_melody(w, kLead,
                 concat({phrase_bars(e, 2, 2), phrase_bars(e, 1, 1), phrase_bars(e, 4, 2),
                         phrase_bars(e, 7, 1)}),
                 {Bell});
    write_pads(w, kHarmony, {36, 12});
}

void amber_jelly(SectionWriter& w) {
    write_drums(w, kBounce);
    // The bass wobbles: vibrato on every held note.
    write_melody(
        w, kBass,
        parse_phrase("F2:8v F3:8v | A2:8v A3:8v | Bb2:8v Bb3:8v | C3:8v C4:8v | F2:16v F3:4"),
        {DeepBass});
    write_melody(w, kLead, concat({phrase_bars(theme_e(), 0, 4), parse_phrase("F5:16vf .:4")}),
                 {PulseLead, 1});
    write_chip_chords(w, kHarmony, Glass, 60);
}

void amber_pop(SectionWriter& w) {
    write_snare_crescendo(w, kDrums, {0, 16}, 1, 16, 3);
    write_bass(w, {Bass, {"R.R.R.R.RRRRRRRR"}});
    write_slide(w, kLead, SawLead, 72, 83, {0, 16});
    write_riser(w, kHarmony, {0, 16}, 8, 44);
}

void amber_dusk(SectionWriter& w) {
    write_drum_line(w, 0, "X");
    write_bass(w, {DeepBass, {"R...............", "^...............", "^..............."}});
    write_melody(w, kLead, parse_phrase("D5:8v F5:8 | G5:8v Bb5:8 | A5:16vf"), {SawLead});
    write_pads(w, kHarmony, {36, 8});
    fit_ritardando(w, show::kPart4, 16);
}

}  // namespace art::music
