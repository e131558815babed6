// The shadow lights' display-start offsets: whole rows times 80, a positive offset moving the
// picture up. Three falling bounces as the picture drops in, and a swing of growing size that
// throws it out of the screen at the end.
#include <cmath>
#include <cstdlib>

#include "art/credits/credits_art.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kRowBytes = 80;
constexpr int kBounceTicks = 300;
constexpr int kSwingTicks = 500;

int16_t rows_offset(double rows) {
    return int16_t(kRowBytes * std::lround(rows));
}

}  // namespace

std::vector<int16_t> make_bounce_in_offsets() {
    std::vector<int16_t> offsets;
    for (int t = 0; t < kBounceTicks; ++t)
        offsets.push_back(
            rows_offset(200.0 * (1.0 - t / 300.0) * std::fabs(std::sin(kPi * t / 100.0))));
    return offsets;
}

std::vector<int16_t> make_swing_out_offsets() {
    std::vector<int16_t> offsets;
    for (int u = 0; u < kSwingTicks; ++u)
        offsets.push_back(rows_offset(200.0 * (u / 500.0) * std::sin(kPi * u / 111.0)));
    return offsets;
}

void check_display_offsets(const std::vector<int16_t>& bounce, const std::vector<int16_t>& swing,
                           RuleReport& report) {
    if (bounce.size() != size_t(kBounceTicks) || swing.size() != size_t(kSwingTicks)) {
        report.fail("display offsets", "the tables hold %zu and %zu words, not 300 and 500",
                    bounce.size(), swing.size());
        return;
    }
    struct Mark {
        int tick;
        int rows;
    };
    for (Mark m : {Mark{0, 0}, Mark{46, 168}, Mark{100, 0}, Mark{200, 0}, Mark{299, 0}})
        if (bounce[size_t(m.tick)] != m.rows * kRowBytes)
            report.fail("bounce_in_offsets", "tick %d is %d, not %d rows", m.tick,
                        bounce[size_t(m.tick)] / kRowBytes, m.rows);
    for (Mark m : {Mark{0, 0}, Mark{72, 26}, Mark{111, 0}, Mark{173, -68}, Mark{222, 0},
                   Mark{282, 112}, Mark{333, 0}, Mark{391, -156}, Mark{444, 0}, Mark{499, 200}})
        if (swing[size_t(m.tick)] != m.rows * kRowBytes)
            report.fail("swing_out_offsets", "tick %d is %d, not %d rows", m.tick,
                        swing[size_t(m.tick)] / kRowBytes, m.rows);
    for (int16_t v : bounce)
        if (v < 0 || v % kRowBytes) report.fail("bounce_in_offsets", "%d is not whole rows up", v);
    for (int16_t v : swing)
        if (v % kRowBytes || std::abs(v) > 200 * kRowBytes)
            report.fail("swing_out_offsets", "%d is not whole rows within the page", v);
}

}  // namespace art
