#include "art/palette.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
uint8_t to6(double v) {
    return uint8_t(std::lround(clamp01(v) * 63.0));
}
}  // namespace

Rgb6 to_rgb6(Vec3 colour) {
    return {to6(colour.x), to6(colour.y), to6(colour.z)};
}

Vec3 to_linear(Rgb6 colour) {
    return Vec3(colour.r, colour.g, colour.b) / 63.0;
}

void Palette::ramp(int first, int count, Vec3 from, Vec3 to) {
    for (int i = 0; i < count; ++i) {
        double t = count > 1 ? double(i) / (count - 1) : 0.0;
        (*this)[first + i] = to_rgb6(mix(from, to, t));
    }
}

void Palette::ramp(int first, int count, std::span<const Vec3> stops) {
    for (int i = 0; i < count; ++i) {
        double pos = count > 1 ? double(i) / (count - 1) * double(stops.size() - 1) : 0.0;
        size_t k = std::min(size_t(pos), stops.size() - 2);
        (*this)[first + i] = to_rgb6(mix(stops[k], stops[k + 1], pos - double(k)));
    }
}

std::vector<uint8_t> palette_bytes(const Palette& palette, int count) {
    std::vector<uint8_t> out;
    out.reserve(size_t(count) * 3);
    for (int i = 0; i < count; ++i) {
        out.push_back(palette[i].r);
        out.push_back(palette[i].g);
        out.push_back(palette[i].b);
    }
    return out;
}

Palette palette_from_bytes(std::span<const uint8_t> bytes) {
    Palette palette;
    size_t count = std::min<size_t>(bytes.size() / 3, palette.colours.size());
    for (size_t i = 0; i < count; ++i)
        palette.colours[i] = {bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]};
    return palette;
}

}  // namespace art
