#include "art/music/synth.h"

#include <algorithm>
#include <cmath>

namespace art::music::synth {

Wave sum_partials(size_t length, const std::vector<Partial>& partials) {
    Wave out(length, 0.0);
    double nyquist_cycles = double(length) / 2.0;
    for (const Partial& p : partials) {
        if (p.cycles <= 0 || p.cycles >= nyquist_cycles || p.amplitude == 0) continue;
        // Rotating phasor: one complex multiply per sample instead of a sine call.
        double step = 2 * kPi * p.cycles / double(length);
        double c = std::cos(step), s = std::sin(step);
        double re = std::cos(p.phase), im = std::sin(p.phase);
        for (size_t n = 0; n < length; ++n) {
            out[n] += p.amplitude * im;
            double re2 = re * c - im * s;
            im = re * s + im * c;
            re = re2;
            if ((n & 1023) == 1023) {  // renormalise against drift
                double mag = std::sqrt(re * re + im * im);
                re /= mag;
                im /= mag;
            }
        }
    }
    return out;
}

double soft_saw_harmonic(int h, double frequency, double cutoff) {
    double r = frequency / cutoff;
    return 1.0 / (double(h) * std::sqrt(1.0 + r * r * r * r));
}

Wave white_noise(size_t length, Prng& prng) {
    Wave out(length);
    for (double& v : out) v = prng.bipolar();
    return out;
}

void lowpass(Wave& wave, double cutoff_hz, double rate) {
    double a = 1.0 - std::exp(-2 * kPi * cutoff_hz / rate);
    double y = 0;
    for (double& v : wave) {
        y += a * (v - y);
        v = y;
    }
}

void highpass(Wave& wave, double cutoff_hz, double rate) {
    double a = 1.0 - std::exp(-2 * kPi * cutoff_hz / rate);
    double low = 0;
    for (double& v : wave) {
        low += a * (v - low);
        v -= low;
    }
}

void fade_in(Wave& wave, size_t samples) {
    samples = std::min(samples, wave.size());
    for (size_t i = 0; i < samples; ++i) wave[i] *= double(i) / double(samples);
}

void fade_out(Wave& wave, size_t samples) {
    samples = std::min(samples, wave.size());
    size_t start = wave.size() - samples;
    for (size_t i = 0; i < samples; ++i)
        wave[start + i] *= double(samples - 1 - i) / double(samples);
}

void remove_dc(Wave& wave) {
    if (wave.empty()) return;
    double mean = 0;
    for (double v : wave) mean += v;
    mean /= double(wave.size());
    for (double& v : wave) v -= mean;
}

std::vector<int8_t> to_pcm8(const Wave& wave, double peak) {
    double top = 0;
    for (double v : wave) top = std::max(top, std::fabs(v));
    double scale = top > 0 ? peak * 127.0 / top : 0.0;
    std::vector<int8_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) {
        long v = std::lround(wave[i] * scale);
        out[i] = int8_t(std::clamp(v, -127L, 127L));
    }
    return out;
}

}  // namespace art::music::synth
