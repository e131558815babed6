// Pitched instruments. Looped ones repeat a whole number of cycles, 64 samples per cycle (C-2
// sounds C3) or 32 (C-2 sounds C4), so every note is in tune with every other instrument.
#include <cmath>

#include "art/music/sample_builders.h"

namespace art::music {
namespace {

using synth::decay;
using synth::kPi;
using synth::kRateC2;
using synth::Partial;
using synth::Wave;

// An envelope that falls from 1 to exactly 0 at `end` seconds, so the loop after it is steady.
double settle(double t, double tau, double end) {
    if (t >= end) return 0.0;
    double floor = decay(end, tau);
    return (decay(t, tau) - floor) / (1.0 - floor);
}

// A filter-swept sawtooth with a strong fundamental, `cycle` samples per period: the cutoff
// (in harmonics) sweeps from `bright` down to `dark` over the attack cycles, then the loop
// cycles hold the dark tone unchanged.
struct Swept {
    Wave attack, loop;
};

Swept swept_saw(size_t attack_cycles, size_t loop_cycles, size_t cycle, double bright, double dark,
                double tau, double fundamental) {
    size_t attack_length = attack_cycles * cycle;
    size_t length = attack_length + loop_cycles * cycle;
    double end = double(attack_length) / kRateC2;
    Wave out(length);
    int harmonics = int(cycle / 2) - 1;
    for (size_t n = 0; n < length; ++n) {
        double e = settle(double(n) / kRateC2, tau, end);
        double cutoff = dark + (bright - dark) * e;
        double phi = 2 * kPi * double(n % cycle) / double(cycle);
        double v = fundamental * std::sin(phi);
        for (int h = 1; h <= harmonics; ++h) {
            double r = double(h) / cutoff;
            v += std::sin(h * phi) / (h * std::sqrt(1 + r * r * r * r));
        }
        out[n] = v * (0.75 + 0.25 * e);
    }
    return {Wave(out.begin(), out.begin() + long(attack_length)),
            Wave(out.begin() + long(attack_length), out.end())};
}

// Three slightly detuned sawtooth voices per chord tone: tones give the cycles of each tone in
// a loop of `length` samples.
Wave detuned_saws(size_t length, const std::vector<std::pair<double, double>>& tones,
                  double cutoff_hz, double max_hz, uint64_t seed) {
    Prng prng(seed);
    std::vector<Partial> partials;
    for (auto [cycles, level] : tones) {
        for (int detune = -1; detune <= 1; ++detune) {
            double c = cycles + detune;
            double voice = detune == 0 ? 1.0 : 0.6;
            for (int h = 1;; ++h) {
                double f = h * c * kRateC2 / double(length);
                if (f > max_hz) break;
                partials.push_back({h * c,
                                    level * voice * synth::soft_saw_harmonic(h, f, cutoff_hz),
                                    2 * kPi * prng.uniform()});
            }
        }
    }
    return synth::sum_partials(length, partials);
}

struct BellPartial {
    double ratio, amplitude, tau;
};

Wave decaying_partials(double seconds, double fundamental_hz,
                       const std::vector<BellPartial>& partials) {
    size_t length = size_t(seconds * kRateC2) & ~size_t(1);
    Wave out(length, 0.0);
    for (const BellPartial& p : partials) {
        double f = fundamental_hz * p.ratio;
        if (f >= kRateC2 / 2) continue;
        for (size_t n = 0; n < length; ++n) {
            double t = double(n) / kRateC2;
            out[n] += p.amplitude * decay(t, p.tau) * std::sin(2 * kPi * f * t);
        }
    }
    synth::fade_in(out, 12);
    return out;
}

constexpr double kC5 = kRateC2 / 16;  // the pitch of a 16-sample cycle at the C-2 rate

}  // namespace

Sample make_bass() {
    Swept bass = swept_saw(40, 4, 64, 20, 2.5, 0.07, 0.5);
    return looped_sample("pluck bass", bass.attack, bass.loop);
}

Sample make_deep_bass() {
    Swept bass = swept_saw(16, 4, 64, 8, 1.2, 0.03, 1.4);
    return looped_sample("deep bass", bass.attack, bass.loop);
}

Sample make_pulse_lead() {
    // The pulse width sweeps once around the loop of 128 cycles: a slow built-in chorus.
    constexpr size_t kCycle = 32, kLength = kCycle * 128;
    Wave loop(kLength);
    for (size_t n = 0; n < kLength; ++n) {
        double width = 0.5 + 0.32 * std::sin(2 * kPi * double(n) / kLength);
        double phi = 2 * kPi * double(n % kCycle) / kCycle;
        double v = 0;
        for (int h = 1; h < int(kCycle / 2); ++h) {
            double r = h / 11.0;
            v += 2 / (kPi * h) * std::sin(kPi * h * width) * std::cos(h * (phi - kPi * width)) /
                 std::sqrt(1 + r * r * r * r);
        }
        loop[n] = v;
    }
    synth::remove_dc(loop);
    return looped_sample("pulse lead", {}, loop);
}

Sample make_saw_lead() {
    Wave loop = detuned_saws(32 * 128, {{128, 1.0}}, 2600, 4000, 0x5A3);
    return looped_sample("saw lead", {}, loop);
}

Sample make_minor_pad() {
    // Root, fifth, octave, minor tenth and twelfth in just intonation: 10:15:20:24:30.
    Wave loop =
        detuned_saws(64 * 160, {{160, 1.0}, {240, 0.8}, {320, 0.7}, {384, 0.75}, {480, 0.45}}, 1400,
                     3600, 0x3A0);
    return looped_sample("minor pad", {}, loop);
}

Sample make_major_pad() {
    Wave loop =
        detuned_saws(64 * 160, {{160, 1.0}, {240, 0.8}, {320, 0.7}, {400, 0.75}, {480, 0.45}}, 1400,
                     3600, 0x3A1);
    return looped_sample("major pad", {}, loop);
}

Sample make_bell() {
    return one_shot_sample("bell", decaying_partials(1.2, kC5,
                                                     {{1.0, 1.0, 0.9},
                                                      {2.0, 0.45, 0.5},
                                                      {3.0, 0.2, 0.3},
                                                      {4.07, 0.18, 0.18},
                                                      {5.19, 0.1, 0.12},
                                                      {6.8, 0.06, 0.07}}));
}

Sample make_pluck() {
    std::vector<BellPartial> partials;
    for (int h = 1; h <= 7; ++h) {
        partials.push_back({double(h), 1.0 / std::pow(h, 1.1), 0.30 / std::pow(h, 0.9)});
    }
    return one_shot_sample("pluck", decaying_partials(0.5, kC5, partials));
}

Sample make_glass() {
    Prng prng(0x61A55);
    std::vector<Partial> partials;
    const std::pair<double, double> tones[] = {{128, 1.0},  {129, 0.5},  {127, 0.35}, {256, 0.3},
                                               {257, 0.15}, {384, 0.12}, {512, 0.06}};
    for (auto [cycles, level] : tones)
        partials.push_back({cycles, level, 2 * kPi * prng.uniform()});
    return looped_sample("glass", {}, synth::sum_partials(32 * 128, partials));
}

}  // namespace art::music
