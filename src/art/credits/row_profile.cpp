// The hourglass of the credits scroller. Each screen row shows one text row squeezed to the
// row's width, 320 at the top and bottom and 107 across the middle, and the script entry the
// phase gives: the phase rises slowly near the top and bottom, where the text is large and
// easy to read, and fast through the narrow waist, where the text rushes past.
#include <cmath>

#include "art/credits/credits_art.h"

namespace art {

namespace {

constexpr int kRows = 200;
constexpr int kWaist = 107;
constexpr int kFull = 320;
constexpr int kWaistHalfRows = 4;  // rows 96..104 keep the waist's width
constexpr int kLastPhase = 399;
constexpr int kCentreStep = 7;  // the one jump between rows 99 and 100

// Width at distance d from row 100: flat at the waist, then widening a little faster than a
// straight line so that the rows next to the edges keep nearly the full width.
int width_at(int d) {
    if (d <= kWaistHalfRows) return kWaist;
    double e = double(d - kWaistHalfRows) / double(100 - kWaistHalfRows);
    return kWaist + int(std::lround((kFull - kWaist) * (1.1 * e - 0.1 * e * e)));
}

// Phase rate by row in the upper half: about half a text row per screen row at the top,
// rising evenly to between 3 and 4 at the middle.
double rate_at(int y) {
    double x = double(y - 1) / 98.0;
    return 0.4 + 3.2 * x;
}

}  // namespace

RowProfile make_row_profile() {
    RowProfile p;
    p.width.resize(kRows);
    for (int y = 0; y < kRows; ++y) p.width[size_t(y)] = uint16_t(width_at(std::abs(y - 100)));

    // The upper half's phase rises from 0 at row 1 to the value that leaves the centre jump;
    // the lower half mirrors it, so P[y] + P[199 - y] = 399.
    const double top_of_jump = (kLastPhase - kCentreStep) / 2.0;
    double total = 0;
    for (int y = 2; y <= 99; ++y) total += rate_at(y);
    p.phase.resize(kRows);
    double sum = 0;
    for (int y = 0; y <= 99; ++y) {
        if (y >= 2) sum += rate_at(y);
        p.phase[size_t(y)] = uint16_t(std::lround(sum * top_of_jump / total));
    }
    for (int y = 100; y < kRows; ++y)
        p.phase[size_t(y)] = uint16_t(kLastPhase - p.phase[size_t(199 - y)]);
    return p;
}

void check_row_profile(const RowProfile& p, RuleReport& report) {
    if (p.width.size() != size_t(kRows) || p.phase.size() != size_t(kRows)) {
        report.fail("row_profile", "the tables are not 200 words each");
        return;
    }
    const auto& w = p.width;
    if (w[0] != kFull || w[199] != 318) report.fail("row_width", "rows 0 and 199 are not 320, 318");
    for (int y = 96; y <= 104; ++y)
        if (w[size_t(y)] != kWaist) report.fail("row_width", "row %d is not the waist's 107", y);
    for (int y = 1; y < kRows; ++y)
        if (w[size_t(y)] != w[size_t(200 - y)])
            report.fail("row_width", "row %d breaks symmetry", y);
    for (int y = 1; y <= 100; ++y)
        if (w[size_t(y)] > w[size_t(y - 1)])
            report.fail("row_width", "the width grows at row %d before the waist", y);
    const auto& ph = p.phase;
    if (ph[0] != 0 || ph[1] != 0 || ph[198] != kLastPhase || ph[199] != kLastPhase)
        report.fail("row_phase", "the ends are not 0, 0 and 399, 399");
    if (ph[100] - ph[99] != kCentreStep) report.fail("row_phase", "the centre step is not 7");
    for (int y = 1; y < kRows; ++y) {
        int step = ph[size_t(y)] - ph[size_t(y - 1)];
        if (step < 0) report.fail("row_phase", "the phase falls at row %d", y);
        bool edge = y <= 20 || y >= 180;
        if (edge && step > 1) report.fail("row_phase", "step %d at row %d near the edge", step, y);
        bool middle = (y >= 85 && y <= 99) || (y >= 101 && y <= 115);
        if (middle && (step < 3 || step > 4))
            report.fail("row_phase", "step %d at row %d in the middle", step, y);
        int sum = ph[size_t(y)] + ph[size_t(199 - y)];
        if (sum < 395 || sum > 399)
            report.fail("row_phase", "rows %d and %d sum to %d", y, 199 - y, sum);
    }
}

}  // namespace art
