#include "toolkit/fade_to_black.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

TEST(FadeFactor, FallsByTheRateAndStopsAtZero) {
    struct Case {
        uint16_t t, rate;
        uint8_t f;
    };
    for (Case c : {Case{0, 1, 255}, Case{254, 1, 1}, Case{255, 1, 0}, Case{300, 1, 0},
                   Case{0, 2, 255}, Case{126, 2, 3}, Case{128, 2, 0}, Case{65535, 2, 0}})
        EXPECT_EQ(falling_fade_factor(c.t, c.rate), c.f) << c.t << " at " << c.rate;
}

}  // namespace
}  // namespace toolkit
