#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/music/effects.h"
#include "art/music/pitch.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

constexpr uint8_t kVibratoSpeed = 5;
constexpr uint8_t kReleaseSlide = 12;
constexpr uint8_t kScoopDepth = 3;

// Depth of about a fifth of a semitone each way at any pitch.
uint8_t vibrato_param(int note) {
    int depth = std::clamp(int(std::lround(note_period(note) / 105.0)), 1, 6);
    return uint8_t(kVibratoSpeed << 4 | depth);
}

uint8_t porta_speed(int from_note, int to_note, int speed) {
    int distance = std::abs(int(note_period(from_note)) - int(note_period(to_note)));
    int ticks = std::max(1, (speed - 1) * 2);
    return uint8_t(std::clamp((distance + ticks - 1) / ticks, 1, 255));
}

void write_note_body(SectionWriter& w, int channel, const PhraseNote& note, int row, int end,
                     int tracker, const MelodyStyle& style) {
    int body = row + (note.glide || note.scoop ? 2 : 1);
    if (note.vibrato) {
        int fade_from = note.fade ? row + note.length / 2 : end;
        for (int r = std::max(body, row + note.length / 3); r < end; ++r) {
            ScoreCell& c = w.cell(r, channel);
            if (c.has_effect()) continue;
            if (r >= fade_from) {
                c.set_effect(fx::kVibratoVolumeSlide, fx::slide(0, 1));
            } else {
                c.set_effect(fx::kVibrato, vibrato_param(tracker), true);
            }
        }
    } else if (note.fade) {
        for (int r = std::max(body, row + note.length / 2); r < end; ++r) {
            ScoreCell& c = w.cell(r, channel);
            if (!c.has_effect()) c.set_effect(fx::kVolumeSlide, fx::slide(0, 2));
        }
    } else if (style.pulse) {
        for (int r = body; r < std::min(end, body + 3); ++r) {
            ScoreCell& c = w.cell(r, channel);
            if (!c.has_effect()) c.set_effect(fx::kVolumeSlide, fx::slide(0, style.pulse));
        }
    }
}

}  // namespace

void write_melody(SectionWriter& w, int channel, const Phrase& phrase, const MelodyStyle& style,
                  int first_row) {
    int c2 = instrument_info(style.instrument).c2_midi;
    int previous = -1;
    for (const PhraseNote& note : phrase.notes) {
        int row = first_row + note.start;
        if (!w.contains(row)) continue;
        int end = std::min(row + note.length, w.rows());
        ScoreCell& c = w.cell(row, channel);
        if (note.pitch < 0) {
            if (previous >= 0 && !c.has_effect()) {
                c.set_effect(fx::kVolumeSlide, fx::slide(0, kReleaseSlide));
            }
            previous = -1;
            continue;
        }
        int tracker = tracker_note(note.pitch, c2);
        if (note.glide && previous >= 0) {
            c.note = tracker;
            c.set_effect(fx::kTonePorta, porta_speed(previous, tracker, w.speed_at(row)));
            if (note.fade) {
                // The glide goes on while the note fades.
                for (int r = row + 1; r < end; ++r) {
                    w.cell(r, channel).set_effect(fx::kPortaVolumeSlide, fx::slide(0, 1));
                }
            } else if (row + 1 < end) {
                w.cell(row + 1, channel).set_effect(fx::kTonePorta, 0);
            }
        } else {
            w.hit(row, channel, style.instrument, tracker);
            if (note.scoop) {
                // Struck a little flat and bent up to pitch on the next row.
                c.set_effect(fx::kExtended, fx::extended(fx::kFineSlideDown, kScoopDepth));
                if (row + 1 < end) {
                    w.cell(row + 1, channel)
                        .set_effect(fx::kExtended, fx::extended(fx::kFineSlideUp, kScoopDepth));
                }
            }
        }
        write_note_body(w, channel, note, row, end, tracker, style);
        previous = tracker;
    }
}

void write_echo(SectionWriter& w, int from_channel, int to_channel, int delay, double level,
                Span span) {
    int end = w.span_end(span);
    uint8_t instrument = 0;
    for (int row = span.first; row + delay < end; ++row) {
        const ScoreCell& source = w.cell(row, from_channel);
        if (source.instrument) instrument = source.instrument;
        ScoreCell& echo = w.cell(row + delay, to_channel);
        if (!echo.empty() || instrument == 0) continue;
        if (source.note >= 0) {
            echo.note = source.note;
            echo.instrument = instrument;
            uint8_t volume = instrument_info(Instrument(instrument)).volume;
            echo.set_effect(fx::kSetVolume, uint8_t(std::lround(volume * level)));
        } else if (source.effect == fx::kVolumeSlide || source.effect == fx::kVibrato ||
                   source.effect == fx::kVibratoVolumeSlide) {
            echo.set_effect(source.effect, source.param, source.optional);
        }
    }
}

void write_stars(SectionWriter& w, int channel, const StarStyle& style, Span span) {
    static constexpr int kMinorPentatonic[5] = {0, 3, 5, 7, 10};
    static constexpr int kMajorPentatonic[5] = {0, 2, 4, 7, 9};
    const int* scale = style.minor ? kMinorPentatonic : kMajorPentatonic;
    std::vector<int> pitches;
    for (int p = style.lowest; p <= style.highest; ++p) {
        int degree = ((p - style.tonic) % 12 + 12) % 12;
        if (std::find(scale, scale + 5, degree) != scale + 5) pitches.push_back(p);
    }
    int end = w.span_end(span);
    int c2 = instrument_info(style.instrument).c2_midi;
    for (int row = span.first; row < end;) {
        int pitch = pitches[size_t(w.prng().below(int(pitches.size())))];
        int note = tracker_note(pitch, c2);
        if (w.cell(row, channel).empty()) {
            ScoreCell& c = w.hit(row, channel, style.instrument, note);
            c.set_effect(fx::kSetVolume, uint8_t(style.volume * (0.6 + 0.4 * w.prng().uniform())));
            // Two fainter repeats, like a delay line.
            for (int repeat = 1; repeat <= 2; ++repeat) {
                int r = row + 3 * repeat;
                if (r >= end || !w.cell(r, channel).empty()) break;
                w.cell(r, channel).note = note;
                w.cell(r, channel)
                    .set_effect(fx::kExtended, fx::extended(fx::kFineVolumeDown, 6 + 2 * repeat));
            }
        }
        row += std::max(2, style.spacing / 2 + w.prng().below(style.spacing));
    }
}

}  // namespace art::music
