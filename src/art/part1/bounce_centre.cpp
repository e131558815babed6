#include <cmath>

#include "art/part1/part1_art.h"

namespace art {

namespace {

constexpr int kEntries = 1150;
constexpr int kBounceStart = 250;
constexpr int kBounceLength = 250;
constexpr int kApexFirst = 378;
constexpr int kApexLast = 392;
constexpr int kApexRow = 25;
constexpr int kFloorRow = 125;

// Entries 250..261: the picture meets the floor, sinks in and settles while it squashes.
constexpr int kLanding[12] = {125, 126, 127, 128, 128, 129, 129, 129, 130, 130, 130, 130};

// One bounce, entries 250..499: landing, then a rise that slows as a thrown body does, a
// hang at the top, and a fall that speeds up to the floor.
int bounce_row(int s) {
    if (s < kBounceStart + 12) return kLanding[s - kBounceStart];
    if (s < kApexFirst) {
        double k = double(kApexFirst - s) / double(kApexFirst - (kBounceStart + 12));
        return int(std::ceil(kApexRow + (130 - kApexRow) * k * k - 1e-9));
    }
    if (s <= kApexLast) return kApexRow;
    double k = double(s - kApexLast) / double(kBounceStart + kBounceLength - kApexLast);
    return int(std::ceil(kApexRow + (kFloorRow - kApexRow) * k * k - 1e-9));
}

}  // namespace

std::vector<int16_t> make_bounce_centre() {
    std::vector<int16_t> rows(kEntries);
    for (int s = 0; s < kEntries; ++s) {
        if (s < kBounceStart)
            rows[size_t(s)] = int16_t(s - 125);
        else if (s < 1000)
            rows[size_t(s)] =
                int16_t(bounce_row(kBounceStart + (s - kBounceStart) % kBounceLength));
        else
            rows[size_t(s)] = int16_t(s - 875);
    }
    return rows;
}

void check_bounce_centre(const std::vector<int16_t>& rows, RuleReport& report) {
    const char* name = "bounce_centre";
    if (rows.size() != kEntries) {
        report.fail(name, "%zu entries, not 1150", rows.size());
        return;
    }
    for (int s = 0; s < 254; ++s)
        if (rows[size_t(s)] != s - 125) report.fail(name, "entry %d is not %d", s, s - 125);
    for (int s = 1000; s < kEntries; ++s)
        if (rows[size_t(s)] != s - 875) report.fail(name, "entry %d is not %d", s, s - 875);
    for (int i = 0; i < 12; ++i)
        if (rows[size_t(250 + i)] != kLanding[i]) report.fail(name, "landing entry %d", 250 + i);
    for (int s = 500; s < 1000; ++s)
        if (rows[size_t(s)] != rows[size_t(250 + (s - 250) % 250)])
            report.fail(name, "entry %d does not repeat the first bounce", s);
    for (int s = 262; s < 500; ++s) {
        int v = rows[size_t(s)], prev = rows[size_t(s - 1)];
        bool apex = s >= kApexFirst && s <= kApexLast;
        if (apex && v != kApexRow) report.fail(name, "apex entry %d is %d", s, v);
        if (!apex && v == kApexRow) report.fail(name, "entry %d reaches the apex early", s);
        if (s < kApexFirst && v > prev) report.fail(name, "entry %d falls during the rise", s);
        if (s > kApexLast && v < prev) report.fail(name, "entry %d rises during the fall", s);
    }
    // Ever more slowly up, ever faster down: the steps never grow on the way up.
    for (int s = 263; s < kApexFirst; ++s)
        if (rows[size_t(s - 1)] - rows[size_t(s)] > rows[size_t(s - 2)] - rows[size_t(s - 1)] + 1)
            report.fail(name, "the rise speeds up at entry %d", s);
    if (rows[499] >= kFloorRow) report.fail(name, "the fall lands before entry 500");
}

}  // namespace art
