#include "toolkit/rle.h"

#include <gtest/gtest.h>

#include <vector>

namespace toolkit {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes unpack(const RleStream& stream) {
    std::vector<uint8_t> out(0x10000, 0xEE);
    uint16_t end = rle_unpack(stream, Segment::of_buffer(out), 0);
    return Bytes(out.begin(), out.begin() + end);
}

Bytes repeated(size_t n, uint8_t v) {
    return Bytes(n, v);
}

struct RleCase {
    const char* name;
    Bytes stream;
    Bytes unpacked;
};

class RleTest : public testing::TestWithParam<RleCase> {};

TEST_P(RleTest, Runs) {
    EXPECT_EQ(unpack(RleStream::of(GetParam().stream)), GetParam().unpacked);
}

Bytes bytes_128() {
    Bytes s;
    for (int i = 0; i < 128; ++i) s.push_back(uint8_t(i * 3));
    return s;
}

Bytes literal_128() {
    Bytes s{0x80};
    for (uint8_t b : bytes_128()) s.push_back(b);
    return s;
}

INSTANTIATE_TEST_SUITE_P(Streams, RleTest,
                         testing::Values(RleCase{"repeat_5", {0x03, 0x41}, repeated(5, 0x41)},
                                         RleCase{"repeat_2", {0x00, 0x41}, repeated(2, 0x41)},
                                         RleCase{"repeat_129", {0x7F, 0x00}, repeated(129, 0x00)},
                                         RleCase{"literal_2", {0xFE, 0x41, 0x42}, {0x41, 0x42}},
                                         RleCase{"literal_1", {0xFF, 0x41}, {0x41}},
                                         RleCase{"literal_128", literal_128(), bytes_128()},
                                         RleCase{"mixed",
                                                 {0x01, 0xAA, 0xFE, 0x01, 0x02, 0x00, 0x07},
                                                 {0xAA, 0xAA, 0xAA, 0x01, 0x02, 0x07, 0x07}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rle, TheEndIsTestedOnlyBetweenRuns) {
    const Bytes segment{0x03, 0x41, 0x05, 0x42};
    EXPECT_EQ(unpack({segment, 0, 0}), repeated(5, 0x41));  // end = start: one run
    EXPECT_EQ(unpack({segment, 0, 1}), repeated(5, 0x41));  // the run passes the end
    EXPECT_EQ(unpack({segment, 2, 4}), repeated(7, 0x42));
}

TEST(Rle, DestinationWrapsWithinItsSegment) {
    std::vector<uint8_t> out(0x10000, 0);
    const Bytes stream{0x02, 0x5A};
    EXPECT_EQ(rle_unpack(RleStream::of(stream), Segment::of_buffer(out), 0xFFFE), 2);
    EXPECT_EQ(out[0xFFFE], 0x5A);
    EXPECT_EQ(out[0xFFFF], 0x5A);
    EXPECT_EQ(out[0], 0x5A);
    EXPECT_EQ(out[1], 0x5A);
    EXPECT_EQ(out[2], 0);
}

}  // namespace
}  // namespace toolkit
