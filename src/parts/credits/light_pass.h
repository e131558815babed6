#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "toolkit/flat_triangle.h"

namespace pc {
class Machine;
}

namespace parts::credits {

// One light's 200 precomputed frames as its pass reads them from its segment.
struct LightTrack {
    static constexpr uint16_t kFrames = 200;
    static constexpr size_t kFrameBytes = 84;  // 36 intensities, then 24 shadow words
    static constexpr int kFaces = 36;
    static constexpr int kObjectFaces = 24;

    std::span<const int16_t> blocks;          // VertexBlocks: pairs - 1, then (x, y) pairs
    std::span<const uint16_t> block_offsets;  // word position of each frame's block
    std::span<const uint8_t> frames;          // the LightFrames

    // Pair i of frame f's block; a position outside the data reads (0, 0).
    toolkit::ScreenVertex pair(uint16_t f, uint16_t i) const;
    // Face k's intensity (0..63, 0 = turned away) and object face k's shadow word (vertex count
    // in the low byte, first pair in the high byte; 0 = no shadow). 0 outside the data.
    uint8_t intensity(uint16_t f, int k) const;
    uint16_t shadow_word(uint16_t f, int k) const;
};

// The strengths of the lights' colours from the music's channel levels: s1 light B's red, s2
// its blue, s3 light A's green, s4 its blue. Each is bits 8..15 of the 16-bit product of the
// level and its factor.
struct LightStrengths {
    uint8_t s1 = 0, s2 = 0, s3 = 0, s4 = 0;

    static LightStrengths from_levels(std::array<uint8_t, 4> channel_level);
};

// The colours of the next frame: 256 colours of red, green and blue.
using LightPalette = std::array<uint8_t, 768>;

// The two light passes over the drawing page at 0000h. Each takes frame t mod 200 of its
// track, adds its light to the faces' colours in `palette` (colour n for face n - 1 lit,
// n + 64 in light A's shadow, n + 128 in light B's, n + 192 in both; a light adds its full
// amount where its own shadow bit is clear and a quarter where it is set), draws its faces
// (pass A the object's and its cube's, pass B only its cube's, in colours 37..48) and then ORs
// its shadow bit (40h for A, 80h for B) into the pixels its shadow polygons cover. They leave
// write mode 0, set/reset 0, bit mask FFh and map mask 0Fh.
void light_pass_a(pc::Machine& machine, const LightTrack& track, uint16_t t,
                  const LightStrengths& strengths, LightPalette& palette);
void light_pass_b(pc::Machine& machine, const LightTrack& track, uint16_t t,
                  const LightStrengths& strengths, LightPalette& palette);

}  // namespace parts::credits
