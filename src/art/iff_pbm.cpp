#include "art/iff_pbm.h"

#include <algorithm>
#include <stdexcept>

namespace art {

namespace {

void put_be16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

void put_be32(std::vector<uint8_t>& out, uint32_t v) {
    put_be16(out, v >> 16);
    put_be16(out, v & 0xFFFF);
}

void put_id(std::vector<uint8_t>& out, const char* id) {
    out.insert(out.end(), id, id + 4);
}

void set_be32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

bool is_search_word(uint8_t a, uint8_t b) {
    return (a == 'C' && b == 'M') || (a == 'B' && b == 'O');
}

std::vector<uint8_t> bmhd(const IndexedImage& image) {
    std::vector<uint8_t> out;
    put_be16(out, uint32_t(image.width));
    put_be16(out, uint32_t(image.height));
    put_be16(out, 0);  // origin
    put_be16(out, 0);
    out.push_back(8);  // planes
    out.push_back(0);  // no masking
    out.push_back(1);  // ByteRun1
    out.push_back(0);
    put_be16(out, 0);  // transparent colour
    out.push_back(1);  // aspect 1:1
    out.push_back(1);
    put_be16(out, uint32_t(image.width));  // page size
    put_be16(out, uint32_t(image.height));
    return out;
}

// Each 6-bit value widened with its top bits repeated below; when that would put a search
// word at an even file offset, another low-bit pattern of the same 6-bit value is taken.
std::vector<uint8_t> cmap(const Palette& palette, size_t file_offset) {
    std::vector<uint8_t> out = palette_bytes(palette);
    for (auto& v : out) v = uint8_t((v << 2) | (v >> 4));
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if ((file_offset + i) % 2 != 0 || !is_search_word(out[i], out[i + 1])) continue;
        out[i + 1] = uint8_t((out[i + 1] & 0xFC) | ((out[i + 1] + 1) & 3));
    }
    return out;
}

void ensure_no_search_word(const std::vector<uint8_t>& file, size_t end) {
    for (size_t i = 0; i + 1 < end; i += 2) {
        if (is_search_word(file[i], file[i + 1]) &&
            !(file[i] == 'C' && i + 3 < file.size() && file[i + 2] == 'A' && file[i + 3] == 'P'))
            throw std::runtime_error("IFF header holds a stray chunk search word");
    }
}

}  // namespace

void byterun1_pack_row(const uint8_t* row, int width, std::vector<uint8_t>& out) {
    int pos = 0;
    while (pos < width) {
        int run = 1;
        while (pos + run < width && run < 128 && row[pos + run] == row[pos]) ++run;
        if (run >= 2) {
            out.push_back(uint8_t(257 - run));
            out.push_back(row[pos]);
            pos += run;
            continue;
        }
        int start = pos;
        while (pos < width && pos - start < 128) {
            if (pos + 1 < width && row[pos + 1] == row[pos]) break;
            ++pos;
        }
        if (pos == start) ++pos;  // a lone byte right before a run
        out.push_back(uint8_t(pos - start - 1));
        out.insert(out.end(), row + start, row + pos);
    }
}

std::vector<uint8_t> iff_pbm_bytes(const Palette& palette, const IndexedImage& image) {
    std::vector<uint8_t> file;
    put_id(file, "FORM");
    put_be32(file, 0);
    put_id(file, "PBM ");

    auto header = bmhd(image);
    put_id(file, "BMHD");
    put_be32(file, uint32_t(header.size()));
    file.insert(file.end(), header.begin(), header.end());

    put_id(file, "CMAP");
    put_be32(file, 768);
    auto colours = cmap(palette, file.size());
    file.insert(file.end(), colours.begin(), colours.end());

    std::vector<uint8_t> body;
    for (int y = 0; y < image.height; ++y)
        byterun1_pack_row(&image.pixels[size_t(y) * size_t(image.width)], image.width, body);
    size_t body_at = file.size();
    put_id(file, "BODY");
    put_be32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    if (body.size() % 2) file.push_back(0);

    set_be32(file, 4, uint32_t(file.size() - 8));
    ensure_no_search_word(file, body_at);
    return file;
}

}  // namespace art
