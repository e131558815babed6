// The drum kit, synthesised at the rate at which C-3 plays it; the cymbals at B-3's rate.
#include <cmath>

#include "art/music/sample_builders.h"

namespace art::music {
namespace {

using synth::decay;
using synth::kPi;
using synth::kRateB3;
using synth::kRateC3;
using synth::Wave;

size_t samples_for(double seconds, double rate = kRateC3) {
    return size_t(seconds * rate);
}

// High metallic partials: what makes noise sound like cymbals rather than hiss.
Wave metal(size_t length, Prng& prng, int partials, double low_hz, double high_hz) {
    Wave out(length, 0.0);
    for (int k = 0; k < partials; ++k) {
        double f = low_hz * std::pow(high_hz / low_hz, prng.uniform());
        double phase = 2 * kPi * prng.uniform();
        double amplitude = 0.5 + 0.5 * prng.uniform();
        for (size_t n = 0; n < length; ++n) {
            out[n] += amplitude * std::sin(phase + 2 * kPi * f * double(n) / kRateB3);
        }
    }
    return out;
}

Wave cymbal(size_t length, uint64_t seed, double tau, double cutoff) {
    Prng prng(seed);
    Wave noise = synth::white_noise(length, prng);
    synth::highpass(noise, cutoff, kRateB3);
    synth::highpass(noise, cutoff, kRateB3);
    Wave ring = metal(length, prng, 32, 3000, 13000);
    Wave out(length);
    for (size_t n = 0; n < length; ++n) {
        double t = double(n) / kRateB3;
        double attack = std::fmin(1.0, t / 0.0008);
        out[n] = attack * decay(t, tau) * (noise[n] + 0.05 * ring[n]);
    }
    return out;
}

}  // namespace

Sample make_kick() {
    Prng prng(0x4B1C);
    size_t length = samples_for(0.30);
    Wave click = synth::white_noise(length, prng);
    synth::lowpass(click, 2500, kRateC3);
    Wave out(length);
    double phase = 0;
    for (size_t n = 0; n < length; ++n) {
        double t = double(n) / kRateC3;
        double f = 46 + 95 * decay(t, 0.028) + 140 * decay(t, 0.0045);
        phase += 2 * kPi * f / kRateC3;
        double body = std::sin(phase) * decay(t, 0.20);
        out[n] = std::tanh(1.8 * (body + 1.5 * click[n] * decay(t, 0.0018)));
    }
    return one_shot_sample("kick", out);
}

Sample make_snare() {
    Prng prng(0x5A4E);
    size_t length = samples_for(0.26);
    Wave noise = synth::white_noise(length, prng);
    synth::highpass(noise, 1200, kRateC3);
    synth::lowpass(noise, 7000, kRateC3);
    Wave out(length);
    for (size_t n = 0; n < length; ++n) {
        double t = double(n) / kRateC3;
        double tone = 0.55 * std::sin(2 * kPi * 185 * t) * decay(t, 0.045) +
                      0.30 * std::sin(2 * kPi * 330 * t) * decay(t, 0.025);
        out[n] = tone + 1.6 * noise[n] * decay(t, 0.085);
    }
    return one_shot_sample("snare", out);
}

Sample make_closed_hat() {
    return one_shot_sample("closed hat", cymbal(samples_for(0.08, kRateB3), 0xC1, 0.016, 6000));
}

Sample make_open_hat() {
    return one_shot_sample("open hat", cymbal(samples_for(0.40, kRateB3), 0x0E, 0.13, 5500));
}

Sample make_tom() {
    Prng prng(0x7011);
    size_t length = samples_for(0.42);
    Wave click = synth::white_noise(length, prng);
    synth::lowpass(click, 3000, kRateC3);
    Wave out(length);
    double phase = 0;
    for (size_t n = 0; n < length; ++n) {
        double t = double(n) / kRateC3;
        phase += 2 * kPi * 96 * (1 + 0.55 * decay(t, 0.06)) / kRateC3;
        double body = std::sin(phase) * decay(t, 0.22);
        out[n] = std::tanh(1.3 * (body + 0.6 * click[n] * decay(t, 0.004)));
    }
    return one_shot_sample("tom", out);
}

Sample make_crash() {
    Wave out = cymbal(samples_for(1.05, kRateB3), 0xC5, 0.38, 3000);
    Wave body = cymbal(out.size(), 0xC6, 0.08, 1800);
    for (size_t n = 0; n < out.size(); ++n) out[n] += 0.4 * body[n];
    return one_shot_sample("crash", out);
}

Sample make_noise() {
    Prng prng(0x2015E);
    Wave loop = synth::white_noise(4096, prng);
    synth::lowpass(loop, 6000, kRateC3);
    synth::remove_dc(loop);
    return looped_sample("noise", {}, loop);
}

}  // namespace art::music
