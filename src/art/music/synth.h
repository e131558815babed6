#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "art/music/prng.h"

// Building blocks for the module's samples: band-limited partial sums, noise, filters and
// envelopes in floating point, and the final conversion to 8-bit signed PCM.
namespace art::music::synth {

using Wave = std::vector<double>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRateC2 = 8363.0;  // a sample plays at this rate on C-2
constexpr double kRateC3 = 2 * kRateC2;
constexpr double kRateB3 = kRateC2 * 428 / 113;  // the highest note: cymbals keep their air

// A sine partial completing `cycles` periods over a whole loop of the given length: whole
// numbers of cycles make the loop seamless.
struct Partial {
    double cycles;
    double amplitude;
    double phase;  // radians
};

// Sum of partials over `length` samples (partials at or above half the length are dropped,
// so nothing aliases).
Wave sum_partials(size_t length, const std::vector<Partial>& partials);

// Amplitude of harmonic h of a sawtooth (1/h), softened by a gentle low-pass of the given
// cutoff: frequencies in Hz at the sample's own rate.
double soft_saw_harmonic(int h, double frequency, double cutoff);

Wave white_noise(size_t length, Prng& prng);
void lowpass(Wave& wave, double cutoff_hz, double rate);
void highpass(Wave& wave, double cutoff_hz, double rate);

inline double decay(double t, double tau) {
    double x = t / tau;
    return x > 60 ? 0.0 : std::exp(-x);
}

// Linear ramps at both ends against clicks (lengths in samples).
void fade_in(Wave& wave, size_t samples);
void fade_out(Wave& wave, size_t samples);
void remove_dc(Wave& wave);

// Scales the peak to `peak` of full scale and rounds to 8-bit signed PCM.
std::vector<int8_t> to_pcm8(const Wave& wave, double peak = 0.97);

}  // namespace art::music::synth
