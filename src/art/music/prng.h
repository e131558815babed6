#pragma once
#include <cstdint>

namespace art::music {

// The composer's own random source (SplitMix64): the same seed gives the same song on every build.
class Prng {
  public:
    explicit Prng(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double bipolar() { return uniform() * 2.0 - 1.0; }
    // Uniform integer in [0, n).
    int below(int n) { return n <= 1 ? 0 : int(next() % uint64_t(n)); }
    bool chance(double p) { return uniform() < p; }

  private:
    uint64_t state_;
};

}  // namespace art::music
