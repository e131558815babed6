#pragma once
#include <string_view>
#include <vector>

namespace art::music {

// One note of a melody; rows count from the phrase's start.
struct PhraseNote {
    int pitch = -1;  // MIDI; -1 for a rest
    int start = 0;
    int length = 0;
    bool glide = false;    // '~': slide from the previous note instead of striking
    bool vibrato = false;  // 'v'
    bool fade = false;     // 'f': fade out over the note's second half
    bool scoop = false;    // 's': start a little flat and bend up
};

struct Phrase {
    std::vector<PhraseNote> notes;
    int rows = 0;
};

// Melody text: "A4:2 C5:2 ~E5:4v . :4 G#5:8vf | ...". A token is an optional '~', a pitch
// name or '.' for a rest, an optional ':rows' (else the previous length) and flags; '|' marks
// bars for the reader and is skipped.
Phrase parse_phrase(std::string_view text);

// The phrase moved by `semitones`.
Phrase transposed(Phrase phrase, int semitones);

// Bars `first` to `first + count - 1` of a phrase (16 rows a bar), starting at row 0.
Phrase phrase_bars(const Phrase& phrase, int first, int count);

// Every note longer than `step` rows struck again every `step` rows: a pulsing, gated line.
Phrase restruck(const Phrase& phrase, int step);

// The phrases one after another.
Phrase concat(const std::vector<Phrase>& phrases);

}  // namespace art::music
