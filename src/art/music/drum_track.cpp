#include <optional>
#include <stdexcept>
#include <string>

#include "art/music/effects.h"
#include "art/music/pitch.h"
#include "art/music/tracks.h"

namespace art::music {
namespace {

struct DrumHit {
    Instrument instrument;
    int note;
    uint8_t effect = 0;
    uint8_t param = 0;
};

constexpr int kCymbal = kTrackerNotes - 1;  // B-3: the cymbals' own rate
constexpr int kTomHigh = kNoteC3 + 7;       // G-3
constexpr int kTomMid = kNoteC3 + 2;        // D-3
constexpr int kTomLow = kNoteC3 - 3;

std::optional<DrumHit> drum_hit(char token) {
    using enum Instrument;
    switch (token) {
        case '.':
            return std::nullopt;
        case 'K':
            return DrumHit{Kick, kNoteC3};
        case 'k':
            return DrumHit{Kick, kNoteC3, fx::kSetVolume, 24};
        case 'S':
            return DrumHit{Snare, kNoteC3};
        case 'g':
            return DrumHit{Snare, kNoteC3, fx::kSampleOffset, 0x06};
        case 'f':
            return DrumHit{Snare, kNoteC3, fx::kExtended, fx::extended(fx::kNoteDelay, 2)};
        case 'r':
            return DrumHit{Snare, kNoteC3, fx::kExtended, fx::extended(fx::kRetrigger, 3)};
        case 'R':
            return DrumHit{Snare, kNoteC3, fx::kExtended, fx::extended(fx::kRetrigger, 2)};
        case 'h':
            return DrumHit{ClosedHat, kCymbal};
        case 'c':
            return DrumHit{ClosedHat, kCymbal, fx::kExtended, fx::extended(fx::kNoteCut, 2)};
        case 'd':
            return DrumHit{ClosedHat, kCymbal, fx::kExtended, fx::extended(fx::kNoteDelay, 2)};
        case 'o':
            return DrumHit{OpenHat, kCymbal};
        case 'X':
            return DrumHit{Crash, kCymbal};
        case 't':
            return DrumHit{Tom, kTomHigh, fx::kSlideDown, 2};
        case 'm':
            return DrumHit{Tom, kTomMid, fx::kSlideDown, 2};
        case 'l':
            return DrumHit{Tom, kTomLow, fx::kSlideDown, 1};
        default:
            throw std::invalid_argument(std::string("unknown drum token '") + token + "'");
    }
}

}  // namespace

void write_drum_line(SectionWriter& w, int row, std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        std::optional<DrumHit> hit = drum_hit(line[i]);
        if (!hit) continue;
        ScoreCell& c = w.hit(row + int(i), kDrums, hit->instrument, hit->note);
        c.set_effect(hit->effect, hit->param,
                     hit->effect == fx::kExtended && (hit->param >> 4) == fx::kNoteDelay);
    }
}

void write_drums(SectionWriter& w, const DrumStyle& style, Span span) {
    int end = w.span_end(span);
    int bar = 0;
    for (int row = span.first; row < end; row += kRowsPerBar, ++bar) {
        int rows = std::min(kRowsPerBar, end - row);
        bool phrase_end = (bar + 1) % style.phrase_bars == 0 || row + kRowsPerBar >= end;
        std::string_view line;
        if (phrase_end && !style.fills.empty()) {
            line = style.fills[size_t(w.prng().below(int(style.fills.size())))];
            line = line.substr(line.size() - size_t(rows));  // a short bar keeps the fill's end
        } else {
            line = style.grooves[size_t(bar) % style.grooves.size()].substr(0, size_t(rows));
        }
        write_drum_line(w, row, line);
    }
    if (style.crash_at_start) write_drum_line(w, span.first, "X");
    if (style.gate) {
        for (int row = span.first + 1; row < end; ++row) {
            ScoreCell& c = w.cell(row, kDrums);
            if (c.empty() && w.cell(row - 1, kDrums).instrument) {
                c.set_effect(fx::kVolumeSlide, fx::slide(0, style.gate));
            }
        }
    }
}

}  // namespace art::music
