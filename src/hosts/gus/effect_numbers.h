#pragma once
#include <cstdint>

namespace hosts::gus {

// Pattern commands by number; 7 and 8 have no action of their own.
enum Effect : uint8_t {
    kArpeggio = 0x0,
    kSlideUp = 0x1,
    kSlideDown = 0x2,
    kTonePortamento = 0x3,
    kVibrato = 0x4,
    kPortamentoVolumeSlide = 0x5,
    kVibratoVolumeSlide = 0x6,
    kSampleOffset = 0x9,
    kVolumeSlide = 0xA,
    kPositionJump = 0xB,
    kSetVolume = 0xC,
    kPatternBreak = 0xD,
    kExtended = 0xE,
    kSetSpeed = 0xF,
};

// Sub-commands of Exy, in the parameter's high nibble.
enum ExtendedEffect : uint8_t {
    kFineSlideUp = 0x1,
    kFineSlideDown = 0x2,
    kRetrigger = 0x9,
    kFineVolumeUp = 0xA,
    kFineVolumeDown = 0xB,
    kNoteCut = 0xC,
    kNoteDelay = 0xD,
};

constexpr bool is_extended(uint8_t effect, uint8_t param, ExtendedEffect sub) {
    return effect == kExtended && (param >> 4) == sub;
}

inline constexpr uint8_t kFirstTempoParam = 0x20;  // Fxx from here on sets the tick rate

}  // namespace hosts::gus
