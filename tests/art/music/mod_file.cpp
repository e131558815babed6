#include "mod_file.h"

#include <algorithm>
#include <stdexcept>

namespace art::music::tests {
namespace {

uint32_t word_at(const std::vector<uint8_t>& b, size_t offset) {
    return uint32_t(b.at(offset) << 8 | b.at(offset + 1));
}

}  // namespace

ModFile parse_mod(std::vector<uint8_t> bytes) {
    ModFile mod;
    if (bytes.size() < 1084) throw std::runtime_error("shorter than a module header");
    mod.title.assign(bytes.begin(), bytes.begin() + 20);
    mod.title.resize(mod.title.find('\0') == std::string::npos ? 20 : mod.title.find('\0'));
    for (size_t i = 0; i < 31; ++i) {
        size_t h = 20 + 30 * i;
        SampleHeader& s = mod.samples[i];
        s.name.assign(bytes.begin() + long(h), bytes.begin() + long(h) + 22);
        s.name.resize(std::min(s.name.find('\0'), s.name.size()));
        s.length = 2 * word_at(bytes, h + 22);
        s.finetune = bytes[h + 24];
        s.volume = bytes[h + 25];
        s.loop_start = 2 * word_at(bytes, h + 26);
        s.loop_length = 2 * word_at(bytes, h + 28);
    }
    mod.song_length = bytes[950];
    mod.restart = bytes[951];
    std::copy(bytes.begin() + 952, bytes.begin() + 1080, mod.orders.begin());
    mod.signature.assign(bytes.begin() + 1080, bytes.begin() + 1084);
    mod.pattern_count = *std::max_element(mod.orders.begin(), mod.orders.end()) + 1;
    size_t offset = 1084 + size_t(mod.pattern_count) * 1024;
    for (SampleHeader& s : mod.samples) {
        s.data_offset = offset;
        offset += s.length;
    }
    if (offset != bytes.size()) {
        throw std::runtime_error("file is " + std::to_string(bytes.size()) +
                                 " bytes, header says " + std::to_string(offset));
    }
    mod.bytes = std::move(bytes);
    return mod;
}

CellView ModFile::cell(int pattern, int row, int channel) const {
    size_t at = 1084 + size_t(pattern) * 1024 + size_t(row) * 16 + size_t(channel) * 4;
    CellView c;
    c.instrument = uint8_t((bytes.at(at) & 0xF0) | (bytes.at(at + 2) >> 4));
    c.period = uint16_t((bytes.at(at) & 0x0F) << 8 | bytes.at(at + 1));
    c.effect = bytes.at(at + 2) & 0x0F;
    c.param = bytes.at(at + 3);
    return c;
}

int8_t ModFile::sample_byte(int sample, uint32_t index) const {
    return int8_t(bytes.at(samples.at(size_t(sample)).data_offset + index));
}

}  // namespace art::music::tests
