#pragma once
#include <array>
#include <cstdint>

namespace hosts::gus {

// GF1 volume words (exponent and mantissa) for the scaled volumes 0..63, rising. Entry 0 is
// the floor of every ramp down.
inline constexpr std::array<uint16_t, 64> volume_table{
    0x4E20, 0x98D0, 0xA1A0, 0xA6A0, 0xABA0, 0xB010, 0xB280, 0xB4A0,  //
    0xB700, 0xB930, 0xBB50, 0xBD90, 0xBFB0, 0xC0D0, 0xC1E0, 0xC300,  //
    0xC3F0, 0xC500, 0xC610, 0xC6F0, 0xC7E0, 0xC8E0, 0xC9E0, 0xCAF0,  //
    0xCBC0, 0xCCE0, 0xCDC0, 0xCEB0, 0xCFA0, 0xD040, 0xD0C0, 0xD150,  //
    0xD1A0, 0xD230, 0xD2C0, 0xD320, 0xD380, 0xD410, 0xD480, 0xD4E0,  //
    0xD550, 0xD5C0, 0xD630, 0xD6A0, 0xD720, 0xD790, 0xD810, 0xD890,  //
    0xD900, 0xD990, 0xD9D0, 0xDA50, 0xDAD0, 0xDB20, 0xDBB0, 0xDBF0,  //
    0xDC80, 0xDCD0, 0xDD60, 0xDDB0, 0xDE40, 0xDE90, 0xDF30, 0xDF80,
};

inline constexpr uint16_t kFloorVolume = volume_table[0];

// Channel volume 0..63 times master_volume / 64, to the nearest with halves up.
constexpr uint16_t scaled_volume(uint16_t volume, uint16_t master_volume) {
    return uint16_t((uint32_t(volume) * master_volume + 32) >> 6);
}

// The volume word a channel volume sounds at. Out-of-range inputs (a master volume above 64
// cannot come from the loader or the fade) stay on the table.
constexpr uint16_t volume_word(uint16_t volume, uint16_t master_volume) {
    uint16_t index = scaled_volume(volume, master_volume);
    return volume_table[index < volume_table.size() ? index : volume_table.size() - 1];
}

}  // namespace hosts::gus
