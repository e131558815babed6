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

void update_all(std::span<Voice> voices) {
    for (Voice& voice : voices) voice.update();
}

}  // namespace

int32_t volume_gain(uint16_t volume) {
    return kGainTable[volume & 0xFFF];
}

uint16_t pan_attenuation(uint8_t pan) {
    return kPanAttenuation[pan & 0x0F];
}

void mix(std::span<Voice> voices, const Dram& dram, bool audible, std::span<int16_t> out) {
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        if (!audible) {
            out[i] = 0;
            out[i + 1] = 0;
            update_all(voices);
            continue;
        }
        int64_t left = 0;
        int64_t right = 0;
        for (Voice& voice : voices) {
            int64_t sample = voice.sample(dram);
            uint16_t volume = voice.volume.volume;
            left += sample * attenuated_gain(volume, kPanAttenuation[voice.pan & 0x0F]);
            right += sample * attenuated_gain(volume, kPanAttenuation[15 - (voice.pan & 0x0F)]);
            voice.update();
        }
        out[i] = to_output(left);
        out[i + 1] = to_output(right);
    }
}

}  // namespace pc::gf1
