#pragma once
#include <cstdint>

namespace art {

// Gradient noise on an integer lattice, about -1..1. A period > 0 wraps the lattice so the
// field tiles every `period` cells (for maps that wrap).
double gradient_noise(double x, double y, uint32_t seed, int period = 0);

// Sums of octaves, each twice the frequency and `gain` times the amplitude of the one before,
// normalised to about -1..1. With a period, the first octave tiles every `period` cells and
// each further octave every 2^k * period.
double fbm(double x, double y, uint32_t seed, int octaves, double gain = 0.5, int period = 0);

// Ridged sum: sharp crests where the noise crosses zero, 0..1.
double ridged_fbm(double x, double y, uint32_t seed, int octaves, double gain = 0.5,
                  int period = 0);

}  // namespace art
