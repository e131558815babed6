#pragma once
#include <cstdint>

// ProTracker command numbers, as the cell's effect nibble holds them.
namespace art::music::fx {

constexpr uint8_t kArpeggio = 0x0;
constexpr uint8_t kSlideUp = 0x1;
constexpr uint8_t kSlideDown = 0x2;
constexpr uint8_t kTonePorta = 0x3;
constexpr uint8_t kVibrato = 0x4;
constexpr uint8_t kPortaVolumeSlide = 0x5;
constexpr uint8_t kVibratoVolumeSlide = 0x6;
constexpr uint8_t kSampleOffset = 0x9;
constexpr uint8_t kVolumeSlide = 0xA;
constexpr uint8_t kPositionJump = 0xB;
constexpr uint8_t kSetVolume = 0xC;
constexpr uint8_t kPatternBreak = 0xD;
constexpr uint8_t kExtended = 0xE;
constexpr uint8_t kSpeedTempo = 0xF;

// Sub-commands of kExtended, in the parameter's high nibble.
constexpr uint8_t kFineSlideUp = 0x1;
constexpr uint8_t kFineSlideDown = 0x2;
constexpr uint8_t kRetrigger = 0x9;
constexpr uint8_t kFineVolumeUp = 0xA;
constexpr uint8_t kFineVolumeDown = 0xB;
constexpr uint8_t kNoteCut = 0xC;
constexpr uint8_t kNoteDelay = 0xD;

constexpr uint8_t extended(uint8_t sub, uint8_t x) {
    return uint8_t(sub << 4 | (x & 0x0F));
}
// Volume slide parameter: up by `up` per tick, or down by `down` when `up` is 0.
constexpr uint8_t slide(uint8_t up, uint8_t down) {
    return uint8_t(up << 4 | (down & 0x0F));
}
// The pattern break parameter counts rows in two decimal digits.
constexpr uint8_t break_row(int row) {
    return uint8_t((row / 10) << 4 | (row % 10));
}

}  // namespace art::music::fx
