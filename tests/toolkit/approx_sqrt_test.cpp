#include "toolkit/approx_sqrt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace toolkit {
namespace {

TEST(SqrtSeedTable, EntriesAreTheRootOf256kPlus75) {
    const auto& seeds = sqrt_seed_table();
    struct Entry {
        int k;
        int seed;
    };
    // 32 and 46: one less than the nearest integer to 16 sqrt(k).
    for (Entry e : {Entry{0, 8}, Entry{1, 18}, Entry{9, 48}, Entry{16, 64}, Entry{32, 90},
                    Entry{46, 108}, Entry{255, 255}})
        EXPECT_EQ(seeds[size_t(e.k)], e.seed) << "k = " << e.k;
}

TEST(ApproxSqrt, OneNewtonStepFromTheSeed) {
    struct Case {
        uint16_t s;
        uint8_t root;
    };
    for (Case c :
         {Case{4096, 64}, Case{0x1000 + 40, 64}, Case{256, 16}, Case{57600, 240}, Case{65025, 255}})
        EXPECT_EQ(approx_sqrt(c.s), c.root) << "S = " << c.s;
}

TEST(ApproxSqrt, StaysWithinOneOfTheRootWhereverTheHighByteIsSet) {
    for (uint32_t s = 256; s < 0xFF00; ++s) {
        double root = std::sqrt(double(s));
        ASSERT_LE(std::fabs(approx_sqrt(uint16_t(s)) - root), 1.0) << "S = " << s;
    }
}

TEST(ApproxSqrt, AQuotientTooLargeForAByteStillGives255) {
    EXPECT_EQ(approx_sqrt(0xFF00), 255);
    EXPECT_EQ(approx_sqrt(0xFFFF), 255);  // 257 + 255 halves to 256
}

}  // namespace
}  // namespace toolkit
