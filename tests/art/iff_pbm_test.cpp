#include "art/iff_pbm.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/rng.h"
#include "pc/machine.h"
#include "pc/vga/vga.h"
#include "toolkit/pbm_reader.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct ReadBack {
    Bytes dac;     // 768 six-bit values
    Bytes pixels;  // the destination block
};

// The pop-up's own reader: DAC from the colour map, pixels into a 64 KB block.
ReadBack read_like_the_part(const Bytes& file) {
    pc::Machine machine;
    auto& vga = machine.component<pc::vga::Vga>();
    ReadBack r{{}, Bytes(65536, 0)};
    toolkit::load_pbm_picture(machine, file, toolkit::Segment::of_buffer(r.pixels));
    for (int i = 0; i < 256; ++i) {
        auto c = vga.dac_entry(uint8_t(i));
        r.dac.insert(r.dac.end(), {c.r, c.g, c.b});
    }
    return r;
}

art::IndexedImage noisy_picture(uint64_t seed) {
    art::IndexedImage img(256, 256);
    art::Rng rng(seed);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            img.at(x, y) = rng.chance(0.6) ? uint8_t(y) : uint8_t(rng.range(0, 255));
    return img;
}

TEST(IffPbm, ReaderGetsPictureAndPaletteBack) {
    art::Palette palette;
    art::Rng rng(3);
    for (int i = 1; i < 256; ++i)
        palette[i] = {uint8_t(rng.range(0, 63)), uint8_t(rng.range(0, 63)),
                      uint8_t(rng.range(0, 63))};
    auto img = noisy_picture(11);
    Bytes file = art::iff_pbm_bytes(palette, img);

    ReadBack r = read_like_the_part(file);
    EXPECT_EQ(r.dac, art::palette_bytes(palette));
    EXPECT_TRUE(std::equal(r.pixels.begin(), r.pixels.begin() + 64000, img.pixels.begin()));
}

TEST(IffPbm, ChunksSitWhereTheReaderLooks) {
    Bytes file = art::iff_pbm_bytes(art::Palette{}, noisy_picture(5));
    auto id_at = [&](size_t at) {
        return std::string(file.begin() + long(at), file.begin() + long(at) + 4);
    };
    EXPECT_EQ(id_at(0), "FORM");
    EXPECT_EQ(id_at(8), "PBM ");
    EXPECT_EQ(id_at(12), "BMHD");
    EXPECT_EQ(id_at(40), "CMAP");
    EXPECT_EQ(id_at(816), "BODY");
    EXPECT_EQ(file.size() % 2, 0u);
    uint32_t form_length =
        uint32_t(file[4]) << 24 | uint32_t(file[5]) << 16 | uint32_t(file[6]) << 8 | file[7];
    EXPECT_EQ(form_length, file.size() - 8);
}

TEST(IffPbm, ByteRun1RowsStayInsideTheirRowAndAvoidTheNoOp) {
    struct Case {
        Bytes row;
        Bytes packed;
    };
    const std::vector<Case> cases = {
        {Bytes(256, 9), {0x81, 9, 0x81, 9}},  // 128 + 128
        {{1, 2, 3}, {0x02, 1, 2, 3}},
        {{5, 5, 1}, {0xFF, 5, 0x00, 1}},
    };
    for (const auto& c : cases) {
        Bytes out;
        art::byterun1_pack_row(c.row.data(), int(c.row.size()), out);
        EXPECT_EQ(out, c.packed);
    }
    Bytes out;
    auto img = noisy_picture(9);
    for (int y = 0; y < 256; ++y) art::byterun1_pack_row(&img.pixels[size_t(y) * 256], 256, out);
    for (size_t pos = 0; pos < out.size();) {
        uint8_t n = out[pos];
        ASSERT_NE(n, 128);
        pos += n < 128 ? size_t(n) + 2 : 2;
    }
}

}  // namespace
