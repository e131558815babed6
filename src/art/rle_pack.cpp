#include "art/rle_pack.h"

#include <algorithm>

#include "art/rule_report.h"

namespace art {

namespace {

constexpr size_t kMaxRun = 129;
constexpr size_t kMaxLiteral = 128;

size_t run_length_at(std::span<const uint8_t> in, size_t pos) {
    size_t n = 1;
    while (pos + n < in.size() && n < kMaxRun && in[pos + n] == in[pos]) ++n;
    return n;
}

void emit_literal(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    out.push_back(uint8_t(256 - bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> rle_pack(std::span<const uint8_t> input) {
    std::vector<uint8_t> out;
    size_t pos = 0;
    size_t literal_start = 0;
    auto flush_literal = [&](size_t end) {
        while (literal_start < end) {
            size_t n = std::min(kMaxLiteral, end - literal_start);
            emit_literal(out, input.subspan(literal_start, n));
            literal_start += n;
        }
    };
    while (pos < input.size()) {
        size_t run = run_length_at(input, pos);
        // A run of two costs as much as two literal bytes; inside a literal it is cheaper
        // to carry it along than to break the literal for it.
        bool worth_a_run = run >= 3 || (run == 2 && literal_start == pos);
        if (worth_a_run) {
            flush_literal(pos);
            out.push_back(uint8_t(run - 2));
            out.push_back(input[pos]);
            pos += run;
            literal_start = pos;
        } else {
            pos += run;
        }
    }
    flush_literal(pos);
    return out;
}

}  // namespace art

namespace art {

std::vector<uint8_t> rle_unpack_stream(std::span<const uint8_t> stream) {
    std::vector<uint8_t> out;
    size_t pos = 0;
    while (pos < stream.size()) {
        uint8_t control = stream[pos++];
        if (control < 0x80) {
            if (pos >= stream.size()) break;
            out.insert(out.end(), size_t(control) + 2, stream[pos++]);
        } else {
            size_t n = std::min(size_t(256 - control), stream.size() - pos);
            out.insert(out.end(), stream.begin() + std::ptrdiff_t(pos),
                       stream.begin() + std::ptrdiff_t(pos + n));
            pos += n;
        }
    }
    return out;
}

std::vector<uint8_t> rle_pack_checked(const std::string& name, std::span<const uint8_t> bytes,
                                      RuleReport& report) {
    auto stream = rle_pack(bytes);
    auto back = rle_unpack_stream(stream);
    if (!std::equal(back.begin(), back.end(), bytes.begin(), bytes.end()))
        report.fail(name, "the packed stream does not unpack to the picture");
    return stream;
}

}  // namespace art
