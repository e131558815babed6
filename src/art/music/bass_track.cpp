#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "art/music/effects.h"
#include "art/music/pitch.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

constexpr int kLowestRoot = 40;         // E2: roots lie between E2 and D#3
constexpr uint8_t kGhostOffset = 0x08;  // past the bright attack: a softer, darker note

int bass_pitch(char token, const Chord& chord) {
    int root = pitch_at_or_above(chord.root, kLowestRoot);
    switch (token) {
        case 'R':
        case 'g':
        case '^':
            return root;
        case 'O':
            return root + 12;
        case 'F':
            return root + 7;
        case 'L':
            return root - 5;
        case 'T':
            return root + chord.third();
        default:
            throw std::invalid_argument(std::string("unknown bass token '") + token + "'");
    }
}

// Tone portamento speed that covers the distance in about a row and a half.
uint8_t glide_speed(int from_note, int to_note, int speed) {
    int distance = std::abs(int(note_period(from_note)) - int(note_period(to_note)));
    int ticks = std::max(1, (speed - 1) * 3 / 2);
    return uint8_t(std::clamp((distance + ticks - 1) / ticks, 1, 255));
}

}  // namespace

void write_bass(SectionWriter& w, const BassStyle& style, Span span) {
    int end = w.span_end(span);
    int c2 = instrument_info(style.instrument).c2_midi;
    int last_note = -1;
    int since_note = 1 << 20;
    for (int row = span.first; row < end; ++row) {
        char token = style.bars[size_t((row - span.first) / kRowsPerBar) % style.bars.size()]
                               [size_t((row - span.first) % kRowsPerBar)];
        ScoreCell& c = w.cell(row, kBass);
        ++since_note;
        if (token == '.') {
            if (style.decay && last_note >= 0 && since_note <= style.decay_rows &&
                !c.has_effect()) {
                c.set_effect(fx::kVolumeSlide, fx::slide(0, style.decay));
            }
            continue;
        }
        if (token == '-') {
            if (last_note >= 0) c.set_effect(fx::kVolumeSlide, fx::slide(0, 15));
            last_note = -1;
            continue;
        }
        int note = tracker_note(bass_pitch(token, w.chord_at(row)), c2);
        if (token == '^' && last_note >= 0) {
            c.note = note;
            c.set_effect(fx::kTonePorta, glide_speed(last_note, note, w.speed_at(row)));
        } else {
            w.hit(row, kBass, style.instrument, note);
            if (token == 'g') c.set_effect(fx::kSampleOffset, kGhostOffset);
        }
        last_note = note;
        since_note = 0;
    }
}

}  // namespace art::music
