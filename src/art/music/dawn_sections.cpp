// Dawn, from B minor to D major: the fourth part, the tunnels and the sunrise.
#include "art/music/sections.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

using enum Instrument;

// Over Bm G D A | Bm G D A.
const Phrase& theme_f() {
    static const Phrase phrase = parse_phrase(
        "F#5:4 D5:4 B4:4 D5:4 | G5:6 F#5:2 E5:4 D5:4 | A5:6s F#5:2 D5:4 F#5:4 | E5:12v C#5:4 |"
        "F#5:2 G5:2 F#5:4 D5:4 B4:4 | B4:2 D5:2 G5:8 F#5:2 E5:2 | F#5:4 A5:4 D5:2 E5:2 F#5:4 |"
        "E5:8v ~A5:8f");
    return phrase;
}

const DrumStyle kDawn{
    {"K.h.S.h.K.h.S.h.", "K.h.S.hKK.hKS.h."}, {"K.h.S.hKS.SrS.RR", "K.h.S.h.t.tm.l.l"}, 4, true};
const DrumStyle kTunnel{
    {"K.hKS.hKK.hKS.hK", "KhhKShhhKhhKShho"}, {"KhhKShhKSSrSRRRR", "KhhKShhKt.t.m.lR"}, 4, true};
const BassStyle kDrivingBass{Bass, {"R.RRO.RRR.RRO.RO", "R.RRO.RRR.RRO.FO"}, 3, 1};
const GateStyle kGate{"x..x..x.x..x..x.", 34, 4};

}  // namespace

void dawn_break(SectionWriter& w) {
    w.set_tempo(0, 125);
    Span waking{0, 64}, rising{64, 192}, before_theme{0, 128}, theme{128, 128};
    write_drums(w, {{"..h...h...h...h.", "..h...h...h.h.h."}, {}, 4, false}, waking);
    write_drums(w, kDawn, rising);
    write_drum_line(w, 0, "X");
    write_bass(w, {Bass, {"R.......R.......", "R.......R...O..."}, 2, 3}, waking);
    write_bass(w, {Bass, {"R.O.R.O.R.O.R.O.", "R.O.R.O.R.ORO.O."}, 2}, rising);
    write_broken_chords(w, kLead, {Pluck, "0.2.3.2.4.2.3.2.", 30, 62}, before_theme);
    write_melody(w, kLead, theme_f(), {PulseLead}, 128);
    write_pads(w, kHarmony, {32, 16}, before_theme);
    write_gated_pads(w, kHarmony, kGate, theme);
}

void dawn_hex(SectionWriter& w) {
    write_drums(w, kTunnel);
    write_bass(w, kDrivingBass);
    write_broken_chords(w, kLead, {Pluck, "0123432101234321", 32, 62});
    write_gated_pads(w, kHarmony, {"x.xx.x.xx.x.x.xx", 32, 6});
}

void dawn_octagon(SectionWriter& w) {
    write_drums(w, kTunnel);
    write_bass(w, kDrivingBass);
    write_melody(w, kLead,
                 parse_phrase("B4:2 D5:2 G5:8 F#5:2 E5:2 | A5:6 G5:2 F#5:4 E5:4 |"
                              "C#5:4 F#5:4 A5:4 F#5:4 | B5:12"),
                 {SawLead});
    write_pads(w, kHarmony, {30});
}

void dawn_rect(SectionWriter& w) {
    write_drums(w, kTunnel);
    write_bass(w, kDrivingBass);
    write_broken_chords(w, kLead, {Pluck, "0.1.2.3.4.3.2.1.", 34, 62});
    write_echo(w, kLead, kHarmony, 2, 0.5);
}

void dawn_follow(SectionWriter& w) {
    write_drums(w, kTunnel);
    write_bass(w, kDrivingBass);
    const Phrase& f = theme_f();
    write_melody(
        w, kLead,
        concat({phrase_bars(f, 1, 1), phrase_bars(f, 3, 1), phrase_bars(f, 0, 1),
                phrase_bars(f, 5, 1), parse_phrase("E5:4 G5:4 B5:4 G5:4"), phrase_bars(f, 7, 1)}),
        {SawLead});
    write_gated_pads(w, kHarmony, kGate);
}

void dawn_sunrise(SectionWriter& w) {
    write_drums(w, kDawn);
    write_bass(w, {Bass, {"R.O.R.O.R.O.R.O.", "R.O.R.O.R.O.R.O."}, 2});
    write_melody(w, kLead, parse_phrase("A5:4 F#5:4 D5:4 A5:4 | B5:4 A5:4 G5:4 E5:4"), {SawLead});
    write_pads(w, kHarmony, {38});
}

void dawn_coda(SectionWriter& w) {
    // The last chord rings on while the music slows: tempo twice, then the speed.
    w.set_tempo(8, 110);
    w.set_tempo(16, 95);
    w.set_speed(24, 8);
    write_drum_line(w, 0, "X");
    write_bass(w, {DeepBass, {"R..............."}});
    write_fade(w, kBass, {16, 16}, 1);
    write_melody(w, kLead, parse_phrase("F#5:16v D5:16vf"), {SawLead});
    write_pads(w, kHarmony, {38});
    write_fade(w, kHarmony, {12, 20}, 1);
}

}  // namespace art::music
