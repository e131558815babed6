// The lens window's tables: the circle its region travels along, and the five distortions,
// each a source offset (row x 320 + column, relative to the region's top-left pixel) for every
// pixel of the 100 x 100 window.
#include <algorithm>
#include <cmath>

#include "art/noise.h"
#include "art/part4/part4_art.h"

namespace art {

namespace {

constexpr int kSide = 100;
constexpr int kPitch = 320;
constexpr double kCentre = 49.5;
constexpr int kPathEntries = 128;
// Every source pixel must stay inside the region the window may show: rows 0..99 and
// columns -10..109 of the region, and no offset may fall before its first pixel.
constexpr int kMinColumn = -10, kMaxColumn = 109;

struct Source {
    double row, column;
};

Source fold(double r, double k) {
    double dy = r - kCentre, dx = k - kCentre;
    double s = std::fabs(std::sin(2 * std::atan2(dy, dx)));
    return {kCentre - dy * s, kCentre - dx * s};
}

Source pinch(double r, double k) {
    double u = std::fabs(k - kCentre) / 50, w = std::fabs(r - kCentre) / 50;
    return {kCentre + (r - kCentre) * (1 - u * u * u), kCentre + (k - kCentre) * (1 - w * w * w)};
}

Source jitter(double r, double k) {
    return {r + 7 * gradient_noise(k / 9.0, r / 9.0, 907),
            k + 7 * gradient_noise(k / 9.0, r / 9.0, 911)};
}

Source swirl(double r, double k) {
    double dy = r - kCentre, dx = k - kCentre;
    double rho = std::hypot(dx, dy);
    double turn = 40.0 * std::pow(rho / 10, 0.934) * kPi / 180;
    double c = std::cos(turn), s = std::sin(turn);
    return {kCentre + 0.7 * (dx * s + dy * c), kCentre + 0.7 * (dx * c - dy * s)};
}

Source wave(double r, double k) {
    return {r + 4 * std::sin(2 * kPi * k / 28 + r * 0.05), k + 10 * std::sin(2 * kPi * r / 40)};
}

Source source_of(RemapKind kind, double r, double k) {
    switch (kind) {
        case RemapKind::fold:
            return fold(r, k);
        case RemapKind::pinch:
            return pinch(r, k);
        case RemapKind::jitter:
            return jitter(r, k);
        case RemapKind::swirl:
            return swirl(r, k);
        case RemapKind::wave:
            return wave(r, k);
    }
    return {r, k};
}

// An entry back to its row and column: columns lie in -10..109, so entry + 10 splits cleanly.
void split(uint16_t entry, int& row, int& column) {
    row = (entry + 10) / kPitch;
    column = entry - row * kPitch;
}

}  // namespace

const char* remap_name(RemapKind kind) {
    static const char* const names[] = {"remap_fold", "remap_pinch", "remap_jitter", "remap_swirl",
                                        "remap_wave"};
    return names[int(kind)];
}

std::vector<uint16_t> make_remap_table(RemapKind kind) {
    std::vector<uint16_t> table;
    table.reserve(kSide * kSide);
    for (int r = 0; r < kSide; ++r)
        for (int k = 0; k < kSide; ++k) {
            Source s = source_of(kind, r, k);
            int row = std::clamp(int(std::lround(s.row)), 0, kSide - 1);
            int column =
                std::clamp(int(std::lround(s.column)), row == 0 ? 0 : kMinColumn, kMaxColumn);
            table.push_back(uint16_t(row * kPitch + column));
        }
    return table;
}

void check_remap_table(RemapKind kind, const std::vector<uint16_t>& table, RuleReport& report) {
    const char* name = remap_name(kind);
    if (table.size() != size_t(kSide * kSide)) {
        report.fail(name, "%zu entries, not 10000", table.size());
        return;
    }
    int unchanged = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        int row, column;
        split(table[i], row, column);
        if (row < 0 || row >= kSide || column < kMinColumn || column > kMaxColumn) {
            report.fail(name, "entry %zu reads row %d, column %d, outside the region", i, row,
                        column);
            return;
        }
        if (row == int(i / kSide) && column == int(i % kSide)) ++unchanged;
    }
    // A distortion that leaves most of the window alone would look like a plain copy.
    if (unchanged > 2500) report.fail(name, "%d of 10000 pixels map to themselves", unchanged);
}

IndexedImage preview_remap(const IndexedImage& landscape, const std::vector<uint16_t>& table,
                           int corner_row, int corner_column) {
    IndexedImage out(kSide, kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
        int row, column;
        split(table[size_t(i)], row, column);
        out.pixels[size_t(i)] = landscape.at(corner_column + column, corner_row + row);
    }
    return out;
}

std::vector<uint16_t> make_window_path() {
    std::vector<uint16_t> path;
    for (int i = 0; i < kPathEntries; ++i) {
        double a = 2 * kPi * i / kPathEntries;
        long row = std::lround(50 + 50 * std::cos(a)), column = std::lround(110 + 50 * std::sin(a));
        path.push_back(uint16_t(row * kPitch + column));
    }
    return path;
}

void check_window_path(const std::vector<uint16_t>& path, RuleReport& report) {
    if (path.size() != size_t(kPathEntries)) {
        report.fail("window_path", "%zu entries, not 128", path.size());
        return;
    }
    const struct {
        size_t i;
        int row, column;
    } marks[] = {{0, 100, 110}, {32, 50, 160}, {64, 0, 110}, {96, 50, 60}};
    for (const auto& m : marks)
        if (path[m.i] != m.row * kPitch + m.column)
            report.fail("window_path", "entry %zu is not row %d, column %d", m.i, m.row, m.column);
    for (uint16_t e : path)
        if (e / kPitch > 100 || e % kPitch < 60 || e % kPitch > 160)
            report.fail("window_path", "corner at row %d, column %d", e / kPitch, e % kPitch);
}

}  // namespace art
