#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "art/music/harmony.h"
#include "art/music/instruments.h"
#include "art/music/prng.h"
#include "art/music/score.h"

namespace art::music {

// The four voices of the arrangement, channel 1 to 4 of the module.
enum Channel : int { kDrums = 0, kBass = 1, kLead = 2, kHarmony = 3 };

// A stretch of rows inside a section: `rows` < 0 means up to the section's end.
struct Span {
    int first = 0;
    int rows = -1;
};

// What the track writers see of one section: its rows, its chords, its own random source.
class SectionWriter {
  public:
    SectionWriter(Score& score, int section, std::string_view progression, uint64_t seed);

    int rows() const { return rows_; }
    int bars() const { return rows_ / kRowsPerBar; }
    bool contains(int row) const { return row >= 0 && row < rows_; }
    // Section-relative row; throws outside the section.
    ScoreCell& cell(int row, int channel);
    const ScoreCell& cell(int row, int channel) const;

    const Chord& chord_at(int row) const;
    const ChordSpan& span_at(int row) const;
    const std::vector<ChordSpan>& chords() const { return chords_; }

    void set_speed(int row, int speed);
    void set_tempo(int row, int tempo);
    int speed_at(int row) const;
    int tempo_at(int row) const;
    double clock_tick(int row) const;  // tick of the song at which the row starts

    // [first, end) of a span inside this section.
    int span_end(Span span) const;

    Prng& prng() { return prng_; }

    // Writes a note with its instrument; the pitch is MIDI for tuned instruments.
    ScoreCell& strike(int row, int channel, Instrument instrument, int pitch);
    // A drum: tracker note given directly.
    ScoreCell& hit(int row, int channel, Instrument instrument, int tracker_note);

  private:
    Score& score_;
    int first_row_;
    int rows_;
    std::vector<ChordSpan> chords_;
    Prng prng_;
};

}  // namespace art::music
