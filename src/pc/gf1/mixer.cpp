#include "pc/gf1/mixer.h"

#include <algorithm>
#include <array>

namespace pc::gf1 {
namespace {

constexpr std::array<int32_t, 4096> kGainTable = [] {
    std::array<int32_t, 4096> table{};
    for (uint32_t volume = 1; volume < table.size(); ++volume) {
        uint32_t exponent = volume >> 8;
        uint32_t mantissa = volume & 0xFF;
        table[volume] = int32_t((256 + mantissa) << exponent);
    }
    return table;
}();

constexpr std::array<uint16_t, 16> kPanAttenuation = {0,   13,  26,  41,  57,  75,  94,  116,
                                                      141, 169, 203, 244, 297, 372, 500, 4095};

int32_t attenuated_gain(uint16_t volume, uint16_t attenuation) {
    return kGainTable[volume > attenuation ? volume - attenuation : 0];
}

int16_t to_output(int64_t sum) {
    int64_t rounded = (sum + (int64_t(1) << (kGainShift - 1))) >> kGainShift;
    return int16_t(std::clamp<int64_t>(rounded, INT16_MIN, INT16_MAX));
}

// Output is summed in blocks of this many stereo samples, one voice at a time.
constexpr int64_t kBlockFrames = 256;

struct Gains {
    int32_t left = 0;
    int32_t right = 0;
    bool silent() const { return left == 0 && right == 0; }
};

// A voice's pan position, looked up once: its gains follow from the volume alone.
struct PanLaw {
    uint16_t left_attenuation;
    uint16_t right_attenuation;

    explicit PanLaw(uint8_t pan)
        : left_attenuation(kPanAttenuation[pan & 0x0F]),
          right_attenuation(kPanAttenuation[15 - (pan & 0x0F)]) {}
    Gains at(uint16_t volume) const {
        return {attenuated_gain(volume, left_attenuation),
                attenuated_gain(volume, right_attenuation)};
    }
};

// Adds `frames` samples of a voice whose address only steps and whose volume stays put.
template <bool kSixteenBit>
void add_stepping_run(const Dram& dram, uint32_t& position, uint32_t step, Gains gains,
                      int64_t* sums, int64_t frames) {
    uint32_t at = position;
    for (int64_t i = 0; i < frames; ++i) {
        int64_t sample = Voice::sample_at<kSixteenBit>(dram, at);
        sums[2 * i] += sample * gains.left;
        sums[2 * i + 1] += sample * gains.right;
        at += step;
    }
    position = at;
}

// A voice whose address stands presents one sample throughout.
void add_held_sample(int32_t sample, Gains gains, int64_t* sums, int64_t frames) {
    if (sample == 0) return;
    int64_t left = int64_t(sample) * gains.left;
    int64_t right = int64_t(sample) * gains.right;
    for (int64_t i = 0; i < frames; ++i) {
        sums[2 * i] += left;
        sums[2 * i + 1] += right;
    }
}

void add_plain_run(Voice& voice, const Dram& dram, Gains gains, int64_t* sums, int64_t frames) {
    uint32_t step = voice.address_step();
    if (gains.silent()) {
        voice.current += uint32_t(frames) * step;
    } else if (step == 0) {
        add_held_sample(voice.sample(dram), gains, sums, frames);
    } else if (voice.control & control_bits::kSixteenBit) {
        add_stepping_run<true>(dram, voice.current, step, gains, sums, frames);
    } else {
        add_stepping_run<false>(dram, voice.current, step, gains, sums, frames);
    }
    voice.volume.count_updates(frames);
}

// Adds `frames` samples of one voice to the stereo sums, taking its updates as it goes. Runs
// of updates that only step the address and count towards the next ramp step go through the
// tight loop; the update that meets a bound or steps the ramp goes one at a time.
void add_voice(Voice& voice, const Dram& dram, int64_t* sums, int64_t frames) {
    PanLaw pan(voice.pan);
    Gains gains = pan.at(voice.volume.volume);
    bool silent = gains.silent() && !voice.volume.running();
    // Drivers park voices they do not use on zeroed DRAM.
    bool parked_on_zero = !voice.running() && voice.sample(dram) == 0;
    if (silent || parked_on_zero) {
        voice.advance(frames);
        return;
    }
    int64_t plain_address = voice.plain_address_updates();
    int64_t quiet_ramp = voice.volume.updates_before_step();
    for (int64_t done = 0; done < frames; ++done) {
        int64_t run = std::min({frames - done, plain_address, quiet_ramp});
        if (run > 0) {
            add_plain_run(voice, dram, gains, sums + 2 * done, run);
            plain_address -= run;
            quiet_ramp -= run;
            done += run;
            if (done == frames) break;
        }
        int64_t sample = voice.sample(dram);
        sums[2 * done] += sample * gains.left;
        sums[2 * done + 1] += sample * gains.right;
        if (plain_address > 0) {
            voice.current += voice.address_step();
            --plain_address;
        } else {
            voice.update_address();
            plain_address = voice.plain_address_updates();
        }
        if (quiet_ramp > 0) {
            voice.volume.count_updates(1);
            --quiet_ramp;
        } else {
            voice.volume.update();
            gains = pan.at(voice.volume.volume);
            quiet_ramp = voice.volume.updates_before_step();
        }
    }
}

}  // namespace

int32_t volume_gain(uint16_t volume) {
    return kGainTable[volume & 0xFFF];
}

uint16_t pan_attenuation(uint8_t pan) {
    return kPanAttenuation[pan & 0x0F];
}

void mix(std::span<Voice> voices, const Dram& dram, bool audible, std::span<int16_t> out) {
    int64_t frames = int64_t(out.size() / 2);
    if (!audible) {
        std::fill(out.begin(), out.begin() + 2 * frames, int16_t(0));
        advance_voices(voices, frames);
        return;
    }
    std::array<int64_t, 2 * kBlockFrames> sums;
    for (int64_t first = 0; first < frames; first += kBlockFrames) {
        int64_t count = std::min(kBlockFrames, frames - first);
        std::fill(sums.begin(), sums.begin() + 2 * count, 0);
        for (Voice& voice : voices) add_voice(voice, dram, sums.data(), count);
        for (int64_t i = 0; i < 2 * count; ++i) out[size_t(2 * first + i)] = to_output(sums[i]);
    }
}

void advance_voices(std::span<Voice> voices, int64_t updates) {
    for (Voice& voice : voices) voice.advance(updates);
}

}  // namespace pc::gf1
