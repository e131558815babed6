#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace art::music {

// Tracker notes: 0 is C-1, 35 is B-3. A sample plays at its own rate on C-2.
constexpr int kTrackerNotes = 36;
constexpr int kNoteC2 = 12;
constexpr int kNoteC3 = 24;
constexpr uint16_t kLowestPeriod = 113;   // B-3
constexpr uint16_t kHighestPeriod = 856;  // C-1

// Periods of the 36 notes at finetune 0.
extern const std::array<uint16_t, kTrackerNotes> kNotePeriods;

// Period of a tracker note; throws std::out_of_range outside 0..35.
uint16_t note_period(int note);

// MIDI pitch (60 = C4) of a name such as "A4", "C#5" or "Bb3"; throws std::invalid_argument.
int parse_pitch(std::string_view name);

// The tracker note that sounds MIDI pitch `midi` on an instrument whose C-2 sounds `c2_midi`;
// throws std::out_of_range when the pitch lies outside the instrument's three octaves.
int tracker_note(int midi, int c2_midi);

}  // namespace art::music
