#include "art/rle_pack.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/rng.h"
#include "toolkit/rle.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes repeat(size_t n, uint8_t v) {
    return Bytes(n, v);
}

Bytes counting(size_t n, uint8_t from = 0) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(from + i);
    return b;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The stream read back by the parts' own unpacker, up to the recorded length.
Bytes unpack(const Bytes& stream) {
    Bytes block(65536, 0);
    uint16_t end =
        toolkit::rle_unpack(toolkit::RleStream::of(stream), toolkit::Segment::of_buffer(block), 0);
    return Bytes(block.begin(), block.begin() + end);
}

struct EncodingCase {
    const char* name;
    Bytes input;
    Bytes stream;
};

TEST(RlePack, EncodesRunsAndLiteralsAtTheirLimits) {
    const std::vector<EncodingCase> cases = {
        {"one byte", {0x41}, {0xFF, 0x41}},
        {"run of two", {0x41, 0x41}, {0x00, 0x41}},
        {"run of five", repeat(5, 0x41), {0x03, 0x41}},
        {"run of 129", repeat(129, 0), {0x7F, 0x00}},
        {"run of 130 splits", repeat(130, 7), {0x7F, 0x07, 0xFF, 0x07}},
        {"two literals", {0x41, 0x42}, {0xFE, 0x41, 0x42}},
        {"literal of 128", counting(128), join({{0x80}, counting(128)})},
        {"literal of 129 splits", counting(129), join({{0x80}, counting(128), {0xFF, 128}})},
        {"run after literal", join({{1, 2}, repeat(4, 9)}), {0xFE, 1, 2, 0x02, 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(art::rle_pack(c.input), c.stream) << c.name;
        EXPECT_EQ(unpack(c.stream), c.input) << c.name;
    }
}

TEST(RlePack, RoundTripsMixedData) {
    art::Rng rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        Bytes input;
        size_t n = size_t(rng.range(1, 3000));
        while (input.size() < n) {
            uint8_t v = uint8_t(rng.range(0, 3));  // few values: many short and long runs
            size_t len = size_t(rng.chance(0.3) ? rng.range(1, 300) : 1);
            input.insert(input.end(), len, v);
        }
        auto stream = art::rle_pack(input);
        ASSERT_EQ(unpack(stream), input) << "trial " << trial;
        ASSERT_EQ(art::rle_unpack_stream(stream), input) << "the generator's own check";
    }
}

TEST(RlePack, NeverSplitsATwoRunOutOfALiteral) {
    // 1 2 2 3: breaking the literal for the pair would cost a control byte more.
    EXPECT_EQ(art::rle_pack(Bytes{1, 2, 2, 3}), (Bytes{0xFC, 1, 2, 2, 3}));
}

}  // namespace
