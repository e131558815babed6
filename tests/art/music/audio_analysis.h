#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Measuring a rendering instead of listening to it: levels, spectra, pitch classes, onsets.
namespace art::music::tests {

struct Stretch {
    size_t first = 0;  // sample index
    size_t end = 0;
};

void write_wav(const std::string& path, int rate, const std::vector<int16_t>& stereo);

double rms(const std::vector<float>& mono, Stretch s);

// Share of the stretch's spectral energy in each band [edges[i], edges[i + 1]) Hz.
std::vector<double> band_shares(const std::vector<float>& mono, int rate, Stretch s,
                                const std::vector<double>& edges);

// Energy per pitch class (C = 0) of the spectral peaks between low_hz and high_hz.
std::array<double, 12> chroma(const std::vector<float>& mono, int rate, Stretch s, double low_hz,
                              double high_hz);

// Rise in energy per hop: where notes and drums start.
std::vector<double> onset_strength(const std::vector<float>& mono, Stretch s, size_t hop);

// Normalised autocorrelation of a sequence at a lag.
double autocorrelation(const std::vector<double>& x, size_t lag);

}  // namespace art::music::tests
