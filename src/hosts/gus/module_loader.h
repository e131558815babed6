#pragma once
#include <array>
#include <cstdint>

#include "hosts/gus/player_state.h"
#include "pc/far_ptr.h"

namespace pc {
class Machine;
}

namespace hosts::gus {

enum LoadError : uint16_t {
    kLoaded = 0,
    kFileNotFound = 1,
    kNotEnoughMemory = 3,
};

inline constexpr uint16_t kHeaderBufferBytes = 1084;
inline constexpr uint32_t kDramAddressSpace = 0x100000;  // what a voice address can reach

// The furthest into a file the loader ever reads: the header, 256 patterns of eight channels
// and 31 samples of the longest length a sample header can give.
inline constexpr uint32_t kLongestModuleFile = kHeaderBufferBytes +
                                               256u * kMaxChannels * kRowsPerPattern * kCellBytes +
                                               kMaxSamples * 2u * 0xFFFF;

struct Signature {
    std::array<char, 4> text;
    uint16_t channel_count;
    uint16_t master_volume;
};

// Compared in this order with the 4 bytes at file offset 1080; the first match wins. No
// match: a 15-instrument module of 4 channels.
inline constexpr std::array<Signature, 5> signature_table{{
    {{'M', '.', 'K', '.'}, 4, 64},
    {{'F', 'L', 'T', '4'}, 4, 64},
    {{'6', 'C', 'H', 'N'}, 6, 48},
    {{'8', 'C', 'H', 'N'}, 8, 32},
    {{'O', 'C', 'T', 'A'}, 8, 32},
}};

// Stereo position of voice v by channel count (0 full left .. 15 full right).
inline constexpr std::array<std::array<uint8_t, kMaxChannels>, 3> pan_table{{
    {6, 9, 9, 6},
    {6, 6, 9, 9, 9, 6},
    {6, 6, 9, 9, 9, 9, 6, 6},
}};

uint8_t pan_position(uint16_t channel_count, int voice);

// Reads the module file at `module_path` (a zero-terminated DOS path): the song and the
// patterns into DOS memory, the samples into the card's DRAM, and sets the voices' pans.
// `header_buffer` is 1084 bytes of the host's own memory. Returns the load_error.
uint16_t load_module(pc::Machine& machine, PlayerState& state, pc::FarPtr module_path,
                     pc::FarPtr header_buffer);

// Gives pattern_block back to DOS.
void free_patterns(pc::Machine& machine, PlayerState& state);

}  // namespace hosts::gus
