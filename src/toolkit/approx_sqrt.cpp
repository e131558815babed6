#include "toolkit/approx_sqrt.h"

namespace toolkit {

namespace {

constexpr uint16_t integer_sqrt(uint32_t v) {
    uint32_t r = 0;
    while ((r + 1) * (r + 1) <= v) ++r;
    return uint16_t(r);
}

constexpr std::array<uint8_t, 256> kSeeds = [] {
    std::array<uint8_t, 256> seeds{};
    for (uint32_t k = 0; k < 256; ++k) seeds[k] = uint8_t(integer_sqrt(256 * k + 75));
    return seeds;
}();

}  // namespace

const std::array<uint8_t, 256>& sqrt_seed_table() {
    return kSeeds;
}

uint8_t approx_sqrt(uint16_t s) {
    uint16_t seed = kSeeds[s >> 8];
    uint16_t quotient = uint16_t(s / seed);
    uint16_t mean = uint16_t((quotient + seed) >> 1);
    // The halved sum carries into a ninth bit only at 256; the byte result takes 255 then.
    return uint8_t(mean >= 256 ? 255 : mean);
}

}  // namespace toolkit
