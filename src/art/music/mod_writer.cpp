#include "art/music/mod_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace art::music {
namespace {

constexpr size_t kTitleBytes = 20;
constexpr size_t kSampleNameBytes = 22;
constexpr size_t kSongLengthOffset = 950;
constexpr size_t kSignatureOffset = 1080;
constexpr size_t kHeaderBytes = 1084;
constexpr uint32_t kMaxSampleBytes = 65534;  // the length word holds up to 32767 words

void put_text(std::vector<uint8_t>& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

void put_word(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void check_sample(const Sample& s, int number) {
    auto fail = [&](const std::string& why) {
        throw std::invalid_argument("sample " + std::to_string(number) + " '" + s.name +
                                    "': " + why);
    };
    if (s.data.size() % 2 != 0) fail("odd length");
    if (s.data.size() > kMaxSampleBytes) fail("longer than 65534 bytes");
    if (s.volume > 64) fail("volume above 64");
    if (s.name.size() > kSampleNameBytes) fail("name longer than 22 characters");
    if (s.loop_length == 0) return;
    if (s.loop_start % 2 != 0 || s.loop_length % 2 != 0) fail("loop not on word boundaries");
    if (s.loop_length < 4) fail("loop shorter than two words");
    if (uint64_t(s.loop_start) + s.loop_length > s.data.size()) fail("loop ends past the sample");
}

void put_sample_header(std::vector<uint8_t>& out, const Sample& s) {
    put_text(out, s.name, kSampleNameBytes);
    put_word(out, uint32_t(s.data.size() / 2));
    out.push_back(0);  // finetune
    out.push_back(s.volume);
    put_word(out, s.loop_length ? s.loop_start / 2 : 0);
    put_word(out, s.loop_length ? s.loop_length / 2 : 1);  // one word: no loop
}

void put_cell(std::vector<uint8_t>& out, const Cell& c) {
    if (c.period > 0x0FFF || c.effect > 0x0F) throw std::invalid_argument("cell out of range");
    out.push_back(uint8_t((c.instrument & 0xF0) | (c.period >> 8)));
    out.push_back(uint8_t(c.period));
    out.push_back(uint8_t((c.instrument & 0x0F) << 4 | c.effect));
    out.push_back(c.param);
}

}  // namespace

std::vector<uint8_t> write_mod(const Module& module) {
    if (module.samples.size() > kMaxSamples) throw std::invalid_argument("more than 31 samples");
    if (module.orders.empty() || module.orders.size() > kMaxOrders) {
        throw std::invalid_argument("song length must be 1 to 128 orders");
    }
    if (module.patterns.size() > kMaxPatterns) throw std::invalid_argument("more than 64 patterns");
    uint8_t highest = *std::max_element(module.orders.begin(), module.orders.end());
    if (size_t(highest) + 1 != module.patterns.size()) {
        throw std::invalid_argument("the orders must name every stored pattern");
    }
    if (module.restart != kNoRestart && module.restart >= module.orders.size()) {
        throw std::invalid_argument("restart past song end");
    }

    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + module.patterns.size() * 1024 + 256 * 1024);
    put_text(out, module.title, kTitleBytes);
    for (int i = 0; i < kMaxSamples; ++i) {
        Sample empty;
        empty.volume = 0;  // an unused slot is all zeros, as trackers leave it
        const Sample& s = size_t(i) < module.samples.size() ? module.samples[size_t(i)] : empty;
        check_sample(s, i + 1);
        put_sample_header(out, s);
    }
    if (out.size() != kSongLengthOffset) throw std::logic_error("header layout");
    out.push_back(uint8_t(module.orders.size()));
    out.push_back(module.restart);
    for (size_t i = 0; i < kMaxOrders; ++i) {
        out.push_back(i < module.orders.size() ? module.orders[i] : 0);
    }
    if (out.size() != kSignatureOffset) throw std::logic_error("header layout");
    put_text(out, "M.K.", 4);
    for (const Pattern& p : module.patterns) {
        for (const PatternRow& row : p.rows) {
            for (const Cell& c : row) {
                if (c.instrument > module.samples.size()) {
                    throw std::invalid_argument("cell names a missing instrument");
                }
                put_cell(out, c);
            }
        }
    }
    for (const Sample& s : module.samples) {
        for (int8_t v : s.data) out.push_back(uint8_t(v));
    }
    return out;
}

}  // namespace art::music
