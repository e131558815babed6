#include <algorithm>
#include <cmath>
#include <limits>

#include "art/music/effects.h"
#include "art/music/pitch.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

constexpr int kRiserStartNote = kNoteC2;
constexpr int kRiserTopNote = kNoteC3 + 2;  // D-3

// Ticks on which a row's running effect acts: all but the row's first.
int effect_ticks(const SectionWriter& w, int row) {
    return w.speed_at(row) - 1;
}

}  // namespace

void write_riser(SectionWriter& w, int channel, Span span, uint8_t from_volume, uint8_t to_volume) {
    int end = w.span_end(span);
    ScoreCell& first = w.hit(span.first, channel, Instrument::Noise, kRiserStartNote);
    first.set_effect(fx::kSetVolume, from_volume);
    // Odd rows raise the volume, even rows the pitch.
    int volume_ticks = 0, pitch_ticks = 0;
    for (int row = span.first + 1; row < end; ++row) {
        ((row - span.first) % 2 ? volume_ticks : pitch_ticks) += effect_ticks(w, row);
    }
    int rise = to_volume - from_volume;
    uint8_t volume_step =
        uint8_t(std::clamp(volume_ticks ? (rise + volume_ticks - 1) / volume_ticks : 0, 1, 15));
    int travel = note_period(kRiserStartNote) - note_period(kRiserTopNote);
    uint8_t pitch_step = uint8_t(std::clamp(pitch_ticks ? travel / pitch_ticks : 0, 1, 255));
    int volume = from_volume;
    for (int row = span.first + 1; row < end; ++row) {
        ScoreCell& c = w.cell(row, channel);
        if ((row - span.first) % 2) {
            if (volume >= to_volume) continue;
            c.set_effect(fx::kVolumeSlide, fx::slide(volume_step, 0));
            volume += volume_step * effect_ticks(w, row);
        } else {
            c.set_effect(fx::kSlideUp, pitch_step);
        }
    }
}

void write_slide(SectionWriter& w, int channel, Instrument instrument, int from_pitch, int to_pitch,
                 Span span) {
    int end = w.span_end(span);
    int c2 = instrument_info(instrument).c2_midi;
    int from = note_period(tracker_note(from_pitch, c2));
    int to = note_period(tracker_note(to_pitch, c2));
    int ticks = 0;
    for (int row = span.first; row < end; ++row) ticks += effect_ticks(w, row);
    uint8_t step = uint8_t(std::clamp(std::abs(from - to) / std::max(ticks, 1), 1, 255));
    uint8_t effect = to < from ? fx::kSlideUp : fx::kSlideDown;
    w.strike(span.first, channel, instrument, from_pitch);
    for (int row = span.first; row < end; ++row) w.cell(row, channel).set_effect(effect, step);
}

void write_snare_crescendo(SectionWriter& w, int channel, Span span, int step, uint8_t from_volume,
                           uint8_t gain) {
    int end = w.span_end(span);
    ScoreCell& first = w.hit(span.first, channel, Instrument::Snare, kNoteC3);
    first.set_effect(fx::kSetVolume, from_volume);
    for (int row = span.first + step; row < end; row += step) {
        ScoreCell& c = w.cell(row, channel);
        c.note = kNoteC3;  // no instrument: the volume carries on from the last stroke
        c.set_effect(fx::kExtended, fx::extended(fx::kFineVolumeUp, gain));
    }
}

void fit_ritardando(SectionWriter& w, double target_tick, int rit_rows) {
    int first = w.rows() - rit_rows, middle = w.rows() - rit_rows / 2;
    int speed = w.speed_at(first);
    int tempo = w.tempo_at(first);
    double before = w.clock_tick(first);
    // Closest landing wins; of two landings about as close, the more even and gentler slowing.
    double best_score = std::numeric_limits<double>::max();
    int best_first = tempo, best_second = tempo;
    for (int t1 = tempo; t1 >= 60; t1 -= 5) {
        for (int t2 = t1; t2 >= 50; t2 -= 5) {
            double end = before + (middle - first) * row_clock_ticks(speed, t1) +
                         (w.rows() - middle) * row_clock_ticks(speed, t2);
            double even_steps = std::fabs(t1 - (tempo + t2) / 2.0);
            double score = std::fabs(end - target_tick) + 0.03 * even_steps + 0.01 * (tempo - t2);
            if (score < best_score) {
                best_score = score;
                best_first = t1;
                best_second = t2;
            }
        }
    }
    w.set_tempo(first, best_first);
    w.set_tempo(middle, best_second);
}

}  // namespace art::music
