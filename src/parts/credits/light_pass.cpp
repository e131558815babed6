#include "parts/credits/light_pass.h"

#include "art/credits.h"
#include "pc/machine.h"
#include "toolkit/planar_span.h"
#include "toolkit/polygon_fill_or.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::credits {

namespace {

enum class Light : uint8_t { a, b };

constexpr uint8_t kGcSetReset = 0x00;
constexpr uint8_t kGcBitMask = 0x08;
constexpr uint16_t kDrawingPage = 0x0000;
constexpr int kLightBCubeColourSkip = 12;  // light B's cube takes colours 37..48
constexpr uint16_t kLightBFirstVertex = 14;

constexpr int kRed = 0, kGreen = 1, kBlue = 2;
constexpr int kShadowA = 64, kShadowB = 128;

// The high byte of the 8 by 8 bit product.
uint8_t light_amount(uint8_t intensity, uint8_t strength) {
    return uint8_t(uint16_t(intensity * strength) >> 8);
}

void add_light(LightPalette& p, int colour, int component, uint8_t amount, int own_shadow) {
    const int other_shadow = own_shadow == kShadowA ? kShadowB : kShadowA;
    const uint8_t quarter = uint8_t(amount >> 2);
    auto add = [&](int c, uint8_t v) {
        uint8_t& entry = p[size_t(c) * 3 + size_t(component)];
        entry = uint8_t(entry + v);
    };
    add(colour, amount);
    add(colour + other_shadow, amount);
    add(colour + own_shadow, quarter);
    add(colour + own_shadow + other_shadow, quarter);
}

void add_face_light(Light light, LightPalette& p, int colour, uint8_t intensity,
                    const LightStrengths& s) {
    if (light == Light::a) {
        add_light(p, colour, kGreen, light_amount(intensity, s.s3), kShadowA);
        add_light(p, colour, kBlue, light_amount(intensity, s.s4), kShadowA);
    } else {
        add_light(p, colour, kRed, light_amount(intensity, s.s1), kShadowB);
        add_light(p, colour, kBlue, light_amount(intensity, s.s2), kShadowB);
    }
}

void draw_face(pc::Machine& m, const LightTrack& track, uint16_t f, std::span<const uint16_t> face,
               uint16_t first_vertex, uint8_t colour) {
    auto vertex = [&](int corner) {
        return track.pair(f, uint16_t(face[size_t(corner)] - first_vertex));
    };
    toolkit::Triangle t{vertex(0), vertex(1), vertex(2)};
    toolkit::fill_triangle(m, t, kDrawingPage, colour);
    toolkit::set_map_mask(m, 0x0F);
}

void draw_shadows(pc::Machine& m, const LightTrack& track, uint16_t f, uint8_t or_value) {
    toolkit::update_graphics(m, toolkit::kGcMode, 0x03, 0x03);  // write mode 3
    m.out16(toolkit::kGraphicsIndex, uint16_t(0x0F << 8 | kGcSetReset));
    for (int k = 0; k < LightTrack::kObjectFaces; ++k) {
        uint16_t word = track.shadow_word(f, k);
        if (track.intensity(f, k) == 0 || word == 0) continue;
        const uint16_t n = word & 0xFF, first = word >> 8;
        toolkit::fill_polygon_or(
            m, n, [&](uint16_t i) { return track.pair(f, uint16_t(first + i)); }, or_value);
        toolkit::set_map_mask(m, 0x0F);
    }
    toolkit::update_graphics(m, toolkit::kGcMode, 0x03, 0x00);  // write mode 0
    m.out16(toolkit::kGraphicsIndex, uint16_t(0x00 << 8 | kGcSetReset));
    m.out16(toolkit::kGraphicsIndex, uint16_t(0xFF << 8 | kGcBitMask));
}

void light_pass(pc::Machine& m, Light light, const LightTrack& track, uint16_t t,
                const LightStrengths& strengths, LightPalette& palette) {
    const std::span<const uint16_t> faces = art::credits::light_faces();
    const uint16_t f = t % LightTrack::kFrames;
    int colour = 1;
    for (int k = 0; k < LightTrack::kFaces; ++k, ++colour) {
        if (light == Light::b && k == LightTrack::kObjectFaces) colour += kLightBCubeColourSkip;
        uint8_t intensity = track.intensity(f, k);
        if (intensity == 0) continue;
        add_face_light(light, palette, colour, intensity, strengths);
        if (light == Light::b && k < LightTrack::kObjectFaces) continue;
        if (size_t(k) * 3 + 3 > faces.size()) continue;
        draw_face(m, track, f, faces.subspan(size_t(k) * 3, 3),
                  light == Light::b ? kLightBFirstVertex : 0, uint8_t(colour));
    }
    draw_shadows(m, track, f, light == Light::a ? 0x40 : 0x80);
}

}  // namespace

toolkit::ScreenVertex LightTrack::pair(uint16_t f, uint16_t i) const {
    if (f >= block_offsets.size()) return {0, 0};
    size_t at = size_t(block_offsets[f]) + 1 + size_t(i) * 2;
    if (at + 1 >= blocks.size()) return {0, 0};
    return {blocks[at], blocks[at + 1]};
}

uint8_t LightTrack::intensity(uint16_t f, int k) const {
    size_t at = size_t(f) * kFrameBytes + size_t(k);
    return at < frames.size() ? frames[at] : 0;
}

uint16_t LightTrack::shadow_word(uint16_t f, int k) const {
    size_t at = size_t(f) * kFrameBytes + kFaces + size_t(k) * 2;
    return at + 1 < frames.size() ? uint16_t(frames[at] | frames[at + 1] << 8) : 0;
}

LightStrengths LightStrengths::from_levels(std::array<uint8_t, 4> level) {
    auto strength = [](uint8_t l, uint16_t factor) { return uint8_t(uint16_t(l * factor) >> 8); };
    return {strength(level[0], 848), strength(level[1], 424), strength(level[2], 848),
            strength(level[3], 424)};
}

void light_pass_a(pc::Machine& m, const LightTrack& track, uint16_t t,
                  const LightStrengths& strengths, LightPalette& palette) {
    light_pass(m, Light::a, track, t, strengths, palette);
}

void light_pass_b(pc::Machine& m, const LightTrack& track, uint16_t t,
                  const LightStrengths& strengths, LightPalette& palette) {
    light_pass(m, Light::b, track, t, strengths, palette);
}

}  // namespace parts::credits
