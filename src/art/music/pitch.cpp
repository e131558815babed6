#include "art/music/pitch.h"

#include <stdexcept>
#include <string>

namespace art::music {

const std::array<uint16_t, kTrackerNotes> kNotePeriods = {
    856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,  // C-1 .. B-1
    428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,  // C-2 .. B-2
    214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113,  // C-3 .. B-3
};

uint16_t note_period(int note) {
    if (note < 0 || note >= kTrackerNotes) {
        throw std::out_of_range("tracker note " + std::to_string(note) + " outside C-1..B-3");
    }
    return kNotePeriods[size_t(note)];
}

int parse_pitch(std::string_view name) {
    static constexpr int kLetterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto fail = [&] { throw std::invalid_argument("bad pitch name '" + std::string(name) + "'"); };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') fail();
    int semitone = kLetterSemitones[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') fail();
    int octave = name[i] - '0';
    return 12 * (octave + 1) + semitone;
}

int tracker_note(int midi, int c2_midi) {
    int note = midi - c2_midi + kNoteC2;
    if (note < 0 || note >= kTrackerNotes) {
        throw std::out_of_range("pitch " + std::to_string(midi) +
                                " is out of reach of an instrument " + "whose C-2 sounds " +
                                std::to_string(c2_midi));
    }
    return note;
}

}  // namespace art::music
