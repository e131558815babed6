#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "art/music/instruments.h"
#include "art/music/phrase.h"
#include "art/music/section_writer.h"

// Track writers: each fills one channel of a section from a style and the section's chords.
namespace art::music {

// Drums, one token a row (drum_track.cpp):
//   K kick   k soft kick   S snare   g ghost snare (from a sample offset)   f late snare
//   r snare struck twice in the row   R three times   h closed hat   c hat cut short
//   d hat swung late   o open hat   X crash   t m l high, mid and low toms, falling   . rest
struct DrumStyle {
    std::vector<std::string_view> grooves;  // 16-row bars, taken in turn
    std::vector<std::string_view> fills;    // one of them ends each phrase
    int phrase_bars = 4;
    bool crash_at_start = false;
    uint8_t gate = 0;  // volume falling per tick on the empty row after a stroke
};
void write_drums(SectionWriter& w, const DrumStyle& style, Span span = {});
void write_drum_line(SectionWriter& w, int row, std::string_view line);

// Bass, one token a row (bass_track.cpp): R root, O octave above, F fifth above, L fifth
// below, T third, g ghost root (from a sample offset), ^ glide to the root, - release,
// . hold. Pitches follow the chord of each row.
struct BassStyle {
    Instrument instrument = Instrument::Bass;
    std::vector<std::string_view> bars;  // 16-row rhythms, taken in turn
    uint8_t decay = 0;                   // volume falling per tick after each note
    int decay_rows = 2;
};
void write_bass(SectionWriter& w, const BassStyle& style, Span span = {});

// Chords (harmony_tracks.cpp).
struct PadStyle {
    uint8_t volume = 40;
    int swell_rows = 0;  // rows to rise from a quarter of the volume
};
void write_pads(SectionWriter& w, int channel, const PadStyle& style, Span span = {});
// One held note rising from `from_volume` to `to_volume` over the span.
void write_swell(SectionWriter& w, int channel, Instrument instrument, int pitch, Span span,
                 uint8_t from_volume, uint8_t to_volume);
// Volume falling by `per_tick` on the span's rows that carry no other command.
void write_fade(SectionWriter& w, int channel, Span span, uint8_t per_tick);
// Pads struck on the 'x' of a 16-row rhythm and let fall by `decay` a tick.
struct GateStyle {
    std::string_view rhythm;
    uint8_t volume = 40;
    uint8_t decay = 4;
};
void write_gated_pads(SectionWriter& w, int channel, const GateStyle& style, Span span = {});
// A held note per chord with the player's arpeggio spelling the chord.
void write_chip_chords(SectionWriter& w, int channel, Instrument instrument, int lowest_root,
                       Span span = {});
// Chord tones one after another: figure digits 0-5 pick root, third, fifth, octave, tenth,
// twelfth; '.' holds.
struct FigureStyle {
    Instrument instrument = Instrument::Pluck;
    std::string_view figure;
    uint8_t volume = 32;
    int lowest_root = 60;
};
void write_broken_chords(SectionWriter& w, int channel, const FigureStyle& style, Span span = {});

// Melody (melody_track.cpp).
struct MelodyStyle {
    Instrument instrument = Instrument::PulseLead;
    uint8_t pulse = 0;  // volume falling per tick after each struck note
};
void write_melody(SectionWriter& w, int channel, const Phrase& phrase, const MelodyStyle& style,
                  int first_row = 0);
// A quieter copy of one channel on another, `delay` rows later.
void write_echo(SectionWriter& w, int from_channel, int to_channel, int delay, double level,
                Span span = {});
// Sparse high notes of the key's pentatonic scale, each repeated twice more, fading.
struct StarStyle {
    Instrument instrument = Instrument::Bell;
    int tonic = 69;  // pitch class source: MIDI tonic
    bool minor = true;
    int lowest = 72;
    int highest = 88;
    int spacing = 8;  // rows between stars, on average
    uint8_t volume = 36;
};
void write_stars(SectionWriter& w, int channel, const StarStyle& style, Span span = {});

// Transitions (effect_tracks.cpp).
// Looped noise rising in pitch and volume over the span.
void write_riser(SectionWriter& w, int channel, Span span, uint8_t from_volume, uint8_t to_volume);
// One note sliding from `from_pitch` to `to_pitch` over the span.
void write_slide(SectionWriter& w, int channel, Instrument instrument, int from_pitch, int to_pitch,
                 Span span);
// Snares on every `step` rows, growing by `gain` per row with fine volume steps.
void write_snare_crescendo(SectionWriter& w, int channel, Span span, int step, uint8_t from_volume,
                           uint8_t gain);
// Sets the tempo of the section's last `rit_rows` rows (in two steps) so that the next
// section starts as close as possible to `target_tick`.
void fit_ritardando(SectionWriter& w, double target_tick, int rit_rows);

}  // namespace art::music
