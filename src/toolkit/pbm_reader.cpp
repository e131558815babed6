#include "toolkit/pbm_reader.h"

#include <optional>

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

namespace {

constexpr uint32_t kSearchWords = 5000;
constexpr uint32_t kChunkHeader = 8;  // identifier and 32-bit length
constexpr uint32_t kColourMapBytes = 768;

bool bytes_at(std::span<const uint8_t> file, size_t offset, char a, char b) {
    return offset + 1 < file.size() && file[offset] == uint8_t(a) && file[offset + 1] == uint8_t(b);
}

// Offset of the chunk whose identifier starts with the first word "ab" at an even offset, when
// the second word is "cd".
std::optional<size_t> find_chunk(std::span<const uint8_t> file, const char (&id)[5]) {
    for (size_t word = 0; word < kSearchWords; ++word) {
        size_t offset = word * 2;
        if (offset + 1 >= file.size()) return std::nullopt;
        if (!bytes_at(file, offset, id[0], id[1])) continue;
        if (!bytes_at(file, offset + 2, id[2], id[3])) return std::nullopt;
        return offset;
    }
    return std::nullopt;
}

void load_colour_map(pc::Machine& m, std::span<const uint8_t> colours) {
    m.cli();
    m.out8(kDacWriteIndex, 0);
    for (uint8_t c : colours) m.out8(kDacData, uint8_t(c >> 2));
    m.sti();
}

// ByteRun1: n below 128 takes n + 1 literal bytes, n above 128 repeats the next byte 257 - n
// times, 128 does nothing. Stops once 64000 bytes are stored or the file ends.
void unpack_body(std::span<const uint8_t> file, size_t source, Segment destination) {
    uint32_t stored = 0;
    auto next = [&](uint8_t& byte) {
        if (source >= file.size()) return false;
        byte = file[source++];
        return true;
    };
    while (stored < kPbmPictureBytes) {
        uint8_t control;
        if (!next(control)) return;
        if (control < 128) {
            for (int i = 0; i <= control; ++i) {
                uint8_t literal;
                if (!next(literal)) return;
                destination.write8(uint16_t(stored++), literal);
            }
        } else if (control > 128) {
            uint8_t value;
            if (!next(value)) return;
            uint32_t count = 257u - control;
            destination.fill(uint16_t(stored), count, value);
            stored += count;
        }
    }
}

}  // namespace

void load_pbm_picture(pc::Machine& m, std::span<const uint8_t> file, Segment destination) {
    std::optional<size_t> colour_map = find_chunk(file, "CMAP");
    if (!colour_map) return;
    size_t colours = *colour_map + kChunkHeader;
    if (colours + kColourMapBytes > file.size()) return;
    load_colour_map(m, file.subspan(colours, kColourMapBytes));

    std::optional<size_t> body = find_chunk(file, "BODY");
    if (!body) return;
    unpack_body(file, *body + kChunkHeader, destination);
}

}  // namespace toolkit
