#include "toolkit/sine_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace toolkit {
namespace {

TEST(SineTable, ExactHalvesAreStoredAsTheShowHasThem) {
    SineTable t;
    EXPECT_EQ(t.entry(30), 16382);
    EXPECT_EQ(t.entry(390), 16382);
    EXPECT_EQ(t.entry(150), 16383);
    EXPECT_EQ(t.entry(210), -16383);
    EXPECT_EQ(t.entry(330), -16383);
}

TEST(SineTable, EveryOtherEntryIsTheRoundedSine) {
    SineTable t;
    for (int n = 0; n < SineTable::kEntries; ++n) {
        if (n % 180 == 30 || n % 180 == 150) continue;  // the halves above
        double exact = 32765.0 * std::sin(n * std::numbers::pi / 180.0);
        EXPECT_EQ(t.entry(uint16_t(n)), int16_t(std::lround(exact))) << "entry " << n;
    }
}

TEST(SineTable, CosineIsTheEntryNinetyDegreesOn) {
    SineTable t;
    EXPECT_EQ(t.cos(0), 32765);
    EXPECT_EQ(t.cos(90), 0);
    EXPECT_EQ(t.cos(180), -32765);
    EXPECT_EQ(t.cos(359), t.entry(449));
    EXPECT_EQ(t.angle(90).sin, 32765);
}

}  // namespace
}  // namespace toolkit
