#pragma once
#include <string_view>
#include <vector>

namespace art::music {

enum class Quality : unsigned char { Minor, Major };

struct Chord {
    int root = 0;  // pitch class, C = 0
    Quality quality = Quality::Minor;

    bool minor() const { return quality == Quality::Minor; }
    int third() const { return minor() ? 3 : 4; }
};

struct ChordSpan {
    Chord chord;
    int first_row = 0;
    int rows = 0;
};

constexpr int kRowsPerBeat = 4;
constexpr int kRowsPerBar = 16;

// "Am F C# Bbm" gives one bar (16 rows) per chord; "E:8" gives the chord 8 rows. The chords
// repeat from the start until `total_rows` are covered.
std::vector<ChordSpan> parse_progression(std::string_view text, int total_rows);

// The lowest MIDI pitch at or above `lowest` whose pitch class is `pitch_class`.
int pitch_at_or_above(int pitch_class, int lowest);

// Scale degrees of the natural minor and major scales, in semitones above the tonic.
extern const int kMinorScale[7];
extern const int kMajorScale[7];

}  // namespace art::music
