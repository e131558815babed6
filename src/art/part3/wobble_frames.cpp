// The jelly cube's wobble: 100 frames of the texture row shown on each of a side's 128 rows.
// A frame maps row r to 127 (r / 127)^p, which keeps the top and bottom rows where they are and
// never decreases; p swings about 1 in four lobes of falling size, so the middle row shows
// texture rows 27, 90, 48 and 69 at the lobes' peaks and the identity between them.
#include <cmath>

#include "art/part3/part3_art.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kRows = 128, kFrames = 100, kRowBytes = 128;
constexpr int kMiddle = 64;

struct Lobe {
    double start, end;  // frames at which the lobe is the identity
    double peak;        // frame of its largest swing
    int middle_row;     // the texture row shown on row 64 at the peak
};
constexpr Lobe kLobes[] = {
    {0, 25, 12.5, 27},
    {25, 49, 37, 90},
    {50, 75, 62.5, 48},
    {76, 94, 86.5, 69},
};

// The exponent whose mapping puts texture row `middle_row` on row 64.
double peak_log_exponent(int middle_row) {
    return std::log(std::log(middle_row / 127.0) / std::log(kMiddle / 127.0));
}

// log p at frame f: a half sine over the lobe, skewed so that it peaks at the lobe's peak.
double log_exponent(int f) {
    for (const Lobe& lobe : kLobes) {
        if (f <= lobe.start || f >= lobe.end) continue;
        double x = (f - lobe.start) / (lobe.end - lobe.start);
        double skew = std::log(0.5) / std::log((lobe.peak - lobe.start) / (lobe.end - lobe.start));
        return peak_log_exponent(lobe.middle_row) * std::sin(kPi * std::pow(x, skew));
    }
    return 0;
}

}  // namespace

std::vector<uint16_t> make_wobble_frames() {
    std::vector<uint16_t> frames;
    for (int f = 0; f < kFrames; ++f) {
        double p = std::exp(log_exponent(f));
        for (int r = 0; r < kRows; ++r) {
            int row = int(std::lround(127.0 * std::pow(r / 127.0, p)));
            frames.push_back(uint16_t(row * kRowBytes));
        }
    }
    return frames;
}

void check_wobble_frames(const std::vector<uint16_t>& frames, RuleReport& report) {
    const char* name = "wobble_frames";
    if (frames.size() != size_t(kFrames * kRows)) {
        report.fail(name, "%zu entries, not 12800", frames.size());
        return;
    }
    auto row = [&](int f, int r) { return frames[size_t(f * kRows + r)] / kRowBytes; };
    for (int f = 0; f < kFrames; ++f) {
        if (row(f, 0) != 0) report.fail(name, "frame %d moves row 0", f);
        for (int r = 0; r < kRows; ++r) {
            if (frames[size_t(f * kRows + r)] % kRowBytes != 0 || row(f, r) >= kRows)
                report.fail(name, "frame %d row %d is not a side row", f, r);
            if (r > 0 && row(f, r) < row(f, r - 1)) report.fail(name, "frame %d decreases", f);
        }
    }
    for (int f : {0, 25, 50, 75, 76, 94, 95, 96, 97, 98, 99})
        for (int r = 0; r < kRows; ++r)
            if (row(f, r) != r) {
                report.fail(name, "frame %d is not the identity", f);
                break;
            }
    struct Peak {
        int frame, middle_row;
    };
    for (Peak p : {Peak{12, 27}, Peak{13, 27}, Peak{37, 90}, Peak{62, 48}, Peak{63, 48},
                   Peak{86, 69}, Peak{87, 69}})
        if (row(p.frame, kMiddle) != p.middle_row)
            report.fail(name, "frame %d shows row %d in the middle, not %d", p.frame,
                        row(p.frame, kMiddle), p.middle_row);
    // The swing's extremes lie at the peaks.
    for (int f = 0; f < kFrames; ++f)
        if (row(f, kMiddle) < 27 || row(f, kMiddle) > 90)
            report.fail(name, "frame %d swings past the first peaks", f);
}

}  // namespace art
