// The course of the rectangle tunnel: a sideways weave that builds up, holds and dies away, and
// a slower rise and fall that starts later and ends with it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/part4/part4_art.h"

namespace art {

namespace {

constexpr int kEntries = 175;
constexpr double kSwingX = 399, kSwingY = 249;
constexpr int kStillY = 40;  // the path does not rise or fall before this entry

// 0 at `from`, rising linearly to 1 over `ramp` entries; the same falling toward `to`.
double envelope(double i, double from, double ramp, double to, double ramp_out) {
    return std::clamp(std::min((i - from) / ramp, (to - i) / ramp_out), 0.0, 1.0);
}

}  // namespace

std::vector<int16_t> make_tunnel_path_x() {
    std::vector<int16_t> x;
    for (int i = 0; i < kEntries; ++i) {
        double e = envelope(i, -1.3, 41.8, 176.3, 41.8);
        x.push_back(int16_t(std::lround(kSwingX * e * std::sin(2 * kPi * i / 25))));
    }
    return x;
}

std::vector<int16_t> make_tunnel_path_y() {
    std::vector<int16_t> y;
    for (int i = 0; i < kEntries; ++i) {
        double e = envelope(i, kStillY, 40, 175, 38);
        y.push_back(i <= kStillY
                        ? 0
                        : int16_t(std::lround(kSwingY * e * std::sin(2 * kPi * (i - 50) / 30))));
    }
    return y;
}

void check_tunnel_paths(const std::vector<int16_t>& x, const std::vector<int16_t>& y,
                        RuleReport& report) {
    if (x.size() != size_t(kEntries) || y.size() != size_t(kEntries)) {
        report.fail("tunnel_path", "%zu and %zu entries, not 175", x.size(), y.size());
        return;
    }
    for (int i = 0; i < kEntries; ++i) {
        if (std::abs(x[size_t(i)]) > kSwingX || std::abs(y[size_t(i)]) > kSwingY)
            report.fail("tunnel_path", "entry %d (%d, %d) beyond the swing", i, x[size_t(i)],
                        y[size_t(i)]);
        if (i <= kStillY && y[size_t(i)] != 0)
            report.fail("tunnel_path_y", "entry %d moves before entry 41", i);
        // A smooth course: the rings of one frame never jump apart.
        if (i > 0 && (std::abs(x[size_t(i)] - x[size_t(i - 1)]) > 110 ||
                      std::abs(y[size_t(i)] - y[size_t(i - 1)]) > 60))
            report.fail("tunnel_path", "jump between entries %d and %d", i - 1, i);
    }
    if (x.front() != 0 || std::abs(x.back()) > 40 || std::abs(y.back()) > 40)
        report.fail("tunnel_path", "the path does not start at 0 and end near it");
}

}  // namespace art
