#pragma once
#include <cstdint>
#include <vector>

#include "art/music/module.h"

namespace art::music {

// The module's instruments, numbered as the pattern cells name them.
enum class Instrument : uint8_t {
    Kick = 1,
    Snare,
    ClosedHat,
    OpenHat,
    Tom,
    Crash,
    Noise,
    Bass,
    DeepBass,
    PulseLead,
    SawLead,
    MinorPad,
    MajorPad,
    Bell,
    Pluck,
    Glass,
};
constexpr int kInstrumentCount = 16;

struct InstrumentInfo {
    const char* name;
    int c2_midi;     // MIDI pitch sounding on C-2; 0 for drums, which are played by tracker note
    uint8_t volume;  // the sample's default volume
};

const InstrumentInfo& instrument_info(Instrument instrument);
inline uint8_t instrument_number(Instrument instrument) {
    return uint8_t(instrument);
}

// The synthesised samples, samples[n - 1] for instrument n.
std::vector<Sample> build_samples();

}  // namespace art::music
