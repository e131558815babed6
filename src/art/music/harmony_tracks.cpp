#include <algorithm>

#include "art/music/effects.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

constexpr int kLowestPadRoot = 42;  // F#2: pad chords span about two octaves above their root

Instrument pad_for(const Chord& chord) {
    return chord.minor() ? Instrument::MinorPad : Instrument::MajorPad;
}

// Rows [from, to) rise by volume slides from `start` towards `target`.
void swell(SectionWriter& w, int channel, int from, int to, int start, int target) {
    if (to <= from || target <= start) return;
    int volume = start;
    for (int row = from; row < to && volume < target; ++row) {
        int ticks = w.speed_at(row) - 1;
        int remaining_rows = to - row;
        int step = std::clamp(
            (target - volume + ticks * remaining_rows - 1) / (ticks * remaining_rows), 1, 15);
        w.cell(row, channel).set_effect(fx::kVolumeSlide, fx::slide(uint8_t(step), 0));
        volume += step * ticks;
    }
}

}  // namespace

void write_swell(SectionWriter& w, int channel, Instrument instrument, int pitch, Span span,
                 uint8_t from_volume, uint8_t to_volume) {
    int end = w.span_end(span);
    w.strike(span.first, channel, instrument, pitch).set_effect(fx::kSetVolume, from_volume);
    swell(w, channel, span.first + 1, end, from_volume, to_volume);
}

void write_fade(SectionWriter& w, int channel, Span span, uint8_t per_tick) {
    for (int row = span.first; row < w.span_end(span); ++row) {
        ScoreCell& c = w.cell(row, channel);
        if (!c.has_effect()) c.set_effect(fx::kVolumeSlide, fx::slide(0, per_tick));
    }
}

void write_pads(SectionWriter& w, int channel, const PadStyle& style, Span span) {
    int end = w.span_end(span);
    for (const ChordSpan& chord : w.chords()) {
        int row = std::max(chord.first_row, span.first);
        int chord_end = std::min(chord.first_row + chord.rows, end);
        if (row >= chord_end) continue;
        int pitch = pitch_at_or_above(chord.chord.root, kLowestPadRoot);
        ScoreCell& c = w.strike(row, channel, pad_for(chord.chord), pitch);
        uint8_t start = style.swell_rows > 0 ? uint8_t(style.volume / 4) : style.volume;
        c.set_effect(fx::kSetVolume, start);
        if (style.swell_rows > 0) {
            swell(w, channel, row + 1, std::min(chord_end, row + 1 + style.swell_rows), start,
                  style.volume);
        }
    }
}

void write_gated_pads(SectionWriter& w, int channel, const GateStyle& style, Span span) {
    int end = w.span_end(span);
    bool sounding = false;
    for (int row = span.first; row < end; ++row) {
        char token = style.rhythm[size_t((row - span.first) % int(style.rhythm.size()))];
        ScoreCell& c = w.cell(row, channel);
        if (token == 'x') {
            const Chord& chord = w.chord_at(row);
            w.strike(row, channel, pad_for(chord), pitch_at_or_above(chord.root, kLowestPadRoot));
            c.set_effect(fx::kSetVolume, style.volume);
            sounding = true;
        } else if (sounding && token == '.') {
            c.set_effect(fx::kVolumeSlide, fx::slide(0, style.decay));
        }
    }
}

void write_chip_chords(SectionWriter& w, int channel, Instrument instrument, int lowest_root,
                       Span span) {
    int end = w.span_end(span);
    for (int row = span.first; row < end; ++row) {
        const ChordSpan& chord = w.span_at(row);
        uint8_t arpeggio = chord.chord.minor() ? 0x37 : 0x47;
        ScoreCell& c = w.cell(row, channel);
        if (row == chord.first_row || row == span.first) {
            w.strike(row, channel, instrument, pitch_at_or_above(chord.chord.root, lowest_root));
        }
        c.set_effect(fx::kArpeggio, arpeggio);
    }
}

void write_broken_chords(SectionWriter& w, int channel, const FigureStyle& style, Span span) {
    int end = w.span_end(span);
    for (int row = span.first; row < end; ++row) {
        char token = style.figure[size_t((row - span.first) % int(style.figure.size()))];
        if (token == '.') continue;
        const Chord& chord = w.chord_at(row);
        int root = pitch_at_or_above(chord.root, style.lowest_root);
        const int tones[6] = {0, chord.third(), 7, 12, 12 + chord.third(), 19};
        int tone = tones[std::clamp(token - '0', 0, 5)];
        ScoreCell& c = w.strike(row, channel, style.instrument, root + tone);
        // Accents on the beat, the rest a little softer.
        uint8_t volume =
            (row - span.first) % kRowsPerBeat == 0 ? style.volume : uint8_t(style.volume * 3 / 4);
        c.set_effect(fx::kSetVolume, volume);
    }
}

}  // namespace art::music
