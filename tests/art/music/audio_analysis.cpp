#include "audio_analysis.h"

#include <cmath>
#include <complex>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace art::music::tests {
namespace {

constexpr size_t kFftSize = 8192;
constexpr double kPi = 3.14159265358979323846;

void fft(std::vector<std::complex<double>>& a) {
    size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * kPi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power spectra of Hann-windowed frames, half overlapping, summed over the stretch.
std::vector<double> power_spectrum(const std::vector<float>& mono, Stretch s) {
    std::vector<double> power(kFftSize / 2, 0.0);
    std::vector<std::complex<double>> frame(kFftSize);
    for (size_t start = s.first; start + kFftSize <= s.end; start += kFftSize / 2) {
        for (size_t i = 0; i < kFftSize; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / kFftSize);
            frame[i] = mono[start + i] * hann;
        }
        fft(frame);
        for (size_t k = 0; k < kFftSize / 2; ++k) power[k] += std::norm(frame[k]);
    }
    return power;
}

void put_u32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char(v >> (8 * i)));
}

void put_u16(std::ofstream& out, uint16_t v) {
    out.put(char(v));
    out.put(char(v >> 8));
}

}  // namespace

void write_wav(const std::string& path, int rate, const std::vector<int16_t>& stereo) {
    std::ofstream out(path, std::ios::binary);
    uint32_t data_bytes = uint32_t(stereo.size() * 2);
    out.write("RIFF", 4);
    put_u32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 2);
    put_u32(out, uint32_t(rate));
    put_u32(out, uint32_t(rate) * 4);
    put_u16(out, 4);
    put_u16(out, 16);
    out.write("data", 4);
    put_u32(out, data_bytes);
    for (int16_t v : stereo) put_u16(out, uint16_t(v));
    if (!out) throw std::runtime_error("cannot write " + path);
}

double rms(const std::vector<float>& mono, Stretch s) {
    double sum = 0;
    for (size_t i = s.first; i < s.end; ++i) sum += double(mono[i]) * mono[i];
    return s.end > s.first ? std::sqrt(sum / double(s.end - s.first)) : 0.0;
}

std::vector<double> band_shares(const std::vector<float>& mono, int rate, Stretch s,
                                const std::vector<double>& edges) {
    std::vector<double> power = power_spectrum(mono, s);
    std::vector<double> bands(edges.size() - 1, 0.0);
    double total = 0;
    for (size_t k = 1; k < power.size(); ++k) {
        double hz = double(k) * rate / kFftSize;
        total += power[k];
        for (size_t b = 0; b + 1 < edges.size(); ++b) {
            if (hz >= edges[b] && hz < edges[b + 1]) bands[b] += power[k];
        }
    }
    for (double& b : bands) b /= total;
    return bands;
}

std::array<double, 12> chroma(const std::vector<float>& mono, int rate, Stretch s, double low_hz,
                              double high_hz) {
    std::vector<double> power = power_spectrum(mono, s);
    std::array<double, 12> classes{};
    for (size_t k = 2; k + 1 < power.size(); ++k) {
        double hz = double(k) * rate / kFftSize;
        if (hz < low_hz || hz > high_hz) continue;
        if (power[k] < power[k - 1] || power[k] < power[k + 1]) continue;  // peaks only
        double midi = 69 + 12 * std::log2(hz / 440.0);
        int pitch_class = int(std::lround(midi)) % 12;
        classes[size_t(pitch_class)] += power[k];
    }
    return classes;
}

std::vector<double> onset_strength(const std::vector<float>& mono, Stretch s, size_t hop) {
    std::vector<double> energy;
    for (size_t i = s.first; i + hop <= s.end; i += hop) energy.push_back(rms(mono, {i, i + hop}));
    std::vector<double> onsets(energy.size(), 0.0);
    for (size_t i = 1; i < energy.size(); ++i) onsets[i] = std::max(0.0, energy[i] - energy[i - 1]);
    return onsets;
}

double autocorrelation(const std::vector<double>& x, size_t lag) {
    double mean = std::accumulate(x.begin(), x.end(), 0.0) / double(x.size());
    double num = 0, den = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        den += (x[i] - mean) * (x[i] - mean);
        if (i + lag < x.size()) num += (x[i] - mean) * (x[i + lag] - mean);
    }
    return den > 0 ? num / den : 0.0;
}

}  // namespace art::music::tests
