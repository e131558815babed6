#include "art/music/instruments.h"

#include <array>
#include <stdexcept>
#include <string>

#include "art/music/sample_builders.h"

namespace art::music {
namespace {

struct InstrumentEntry {
    InstrumentInfo info;
    Sample (*build)();
};

// Volumes balance the parts against each other: every sample is normalised to full scale.
const std::array<InstrumentEntry, kInstrumentCount> kInstruments = {{
    {{"kick", 0, 64}, make_kick},
    {{"snare", 0, 50}, make_snare},
    {{"closed hat", 0, 40}, make_closed_hat},
    {{"open hat", 0, 34}, make_open_hat},
    {{"tom", 0, 48}, make_tom},
    {{"crash", 0, 38}, make_crash},
    {{"noise", 0, 32}, make_noise},
    {{"pluck bass", 48, 46}, make_bass},
    {{"deep bass", 48, 50}, make_deep_bass},
    {{"pulse lead", 60, 40}, make_pulse_lead},
    {{"saw lead", 60, 38}, make_saw_lead},
    {{"minor pad", 48, 34}, make_minor_pad},
    {{"major pad", 48, 34}, make_major_pad},
    {{"bell", 72, 42}, make_bell},
    {{"pluck", 72, 38}, make_pluck},
    {{"glass", 60, 40}, make_glass},
}};

}  // namespace

const InstrumentInfo& instrument_info(Instrument instrument) {
    return kInstruments[size_t(instrument) - 1].info;
}

std::vector<Sample> build_samples() {
    std::vector<Sample> samples;
    for (const InstrumentEntry& entry : kInstruments) {
        Sample s = entry.build();
        s.volume = entry.info.volume;
        samples.push_back(std::move(s));
    }
    return samples;
}

Sample one_shot_sample(const char* name, synth::Wave wave) {
    synth::fade_out(wave, 64);
    if (wave.size() % 2 != 0) wave.push_back(0.0);
    Sample s;
    s.name = name;
    s.data = {0, 0};
    std::vector<int8_t> pcm = synth::to_pcm8(wave);
    s.data.insert(s.data.end(), pcm.begin(), pcm.end());
    return s;
}

Sample looped_sample(const char* name, const synth::Wave& attack, const synth::Wave& loop) {
    if (attack.size() % 2 != 0 || loop.size() % 2 != 0) {
        throw std::logic_error(std::string("sample '") + name + "' has odd attack or loop length");
    }
    synth::Wave whole = attack;
    whole.insert(whole.end(), loop.begin(), loop.end());
    Sample s;
    s.name = name;
    s.data = synth::to_pcm8(whole);
    s.loop_start = uint32_t(attack.size());
    s.loop_length = uint32_t(loop.size());
    return s;
}

}  // namespace art::music
