#include "toolkit/pbm_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/part_harness.h"

namespace toolkit {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t kUntouched = 0xEE;

void put(Bytes& b, const std::string& text) {
    b.insert(b.end(), text.begin(), text.end());
}
void put_be32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

// A small well-formed file: FORM, "PBM ", a BMHD, a CMAP of colour c at 4c and the body.
Bytes pbm_file(const Bytes& body) {
    Bytes f;
    put(f, "FORM");
    put_be32(f, 0);
    put(f, "PBM BMHD");
    put_be32(f, 20);
    f.resize(f.size() + 20, 0);
    put(f, "CMAP");
    put_be32(f, 768);
    for (int i = 0; i < 768; ++i) f.push_back(uint8_t((i / 3) * 4 % 256));
    put(f, "BODY");
    put_be32(f, uint32_t(body.size()));
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

// A body of `count` bytes of value v in repeat runs of 128.
Bytes repeat_body(uint32_t count, uint8_t v) {
    Bytes b;
    for (; count >= 128; count -= 128) b.insert(b.end(), {uint8_t(257 - 128), v});
    if (count >= 2) b.insert(b.end(), {uint8_t(257 - count), v});
    if (count == 1) b.insert(b.end(), {0, v});
    return b;
}

class PbmReaderTest : public testing::Test {
  protected:
    PbmReaderTest() : block(0x10000, kUntouched) {
        // A DAC that shows whether the reader wrote it.
        h.machine().out8(0x3C8, 0);
        for (int i = 0; i < 768; ++i) h.machine().out8(0x3C9, 0x15);
    }
    void read(std::span<const uint8_t> file) {
        load_pbm_picture(h.machine(), file, Segment::of_buffer(block));
    }
    bool dac_untouched() const {
        auto dac = h.dac_palette();
        for (uint8_t v : dac)
            if (v != 0x15) return false;
        return true;
    }
    size_t bytes_written() const {
        size_t n = 0;
        while (n < block.size() && block[n] != kUntouched) ++n;
        return n;
    }
    support::PartHarness h;
    Bytes block;
};

TEST_F(PbmReaderTest, ColourValuesLoseTheirTwoLowBits) {
    read(pbm_file(repeat_body(64000, 1)));
    EXPECT_EQ(h.dac(0), (pc::vga::DacColour{0, 0, 0}));  // 0
    EXPECT_EQ(h.dac(1).r, 1);                            // 4
    EXPECT_EQ(h.dac(63).r, 63);                          // 252
    EXPECT_EQ(h.dac(64).r, 0);                           // 256 wraps to 0
}

TEST_F(PbmReaderTest, ValuesZeroToThreeGiveZeroAnd255Gives63) {
    Bytes f = pbm_file(repeat_body(64000, 1));
    f[48] = 3, f[49] = 255, f[50] = 2;
    read(f);
    EXPECT_EQ(h.dac(0), (pc::vga::DacColour{0, 63, 0}));
}

TEST_F(PbmReaderTest, RunsLiteralsAndTheNoOpControlByte) {
    Bytes body{2, 'a', 'b', 'c', 128, 0xFE, 'z', 128, 0, 'q'};
    Bytes rest = repeat_body(64000 - 7, 9);
    body.insert(body.end(), rest.begin(), rest.end());
    read(pbm_file(body));
    EXPECT_EQ(std::string(block.begin(), block.begin() + 7), "abczzzq");
    EXPECT_EQ(bytes_written(), 64000u);
}

TEST_F(PbmReaderTest, TheLastRunMayPassThe64000Bytes) {
    Bytes body = repeat_body(63999, 5);
    body.insert(body.end(), {0x81, 6});  // 128 more
    read(pbm_file(body));
    EXPECT_EQ(bytes_written(), 64127u);
    EXPECT_EQ(block[64126], 6);
}

// Where the identifiers are found, and where the search gives up.
struct SearchCase {
    const char* name;
    size_t shift;       // bytes inserted before the chunks
    const char* early;  // a word placed at offset 12, before the real chunks
    bool palette;
    bool pixels;
};

class PbmSearchTest : public PbmReaderTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(PbmSearchTest, FindsOrStops) {
    const SearchCase& c = GetParam();
    Bytes f = pbm_file(repeat_body(64000, 7));
    f.insert(f.begin() + 12, c.shift, 0);
    if (*c.early) std::copy(c.early, c.early + 4, f.begin() + 12);
    read(f);
    EXPECT_EQ(!dac_untouched(), c.palette);
    EXPECT_EQ(bytes_written(), c.pixels ? 64000u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, PbmSearchTest,
    testing::Values(SearchCase{"even_offsets", 2, "", true, true},
                    SearchCase{"odd_offset_is_not_seen", 1, "", false, false},
                    SearchCase{"cm_without_ap_ends_the_search", 4, "CMYK", false, false},
                    SearchCase{"bo_without_dy_leaves_the_palette", 4, "BOXY", true, false},
                    SearchCase{"past_the_first_5000_words", 10000, "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PbmReaderTest, InterruptsAreOffOnlyWhileThePaletteIsWritten) {
    bool enabled_during_palette = true;
    size_t palette_writes = 0;
    h.machine().set_trace([&](const pc::TraceRecord& r) {
        if (r.kind == pc::TraceRecord::Out && r.port_or_vector == 0x3C9) {
            ++palette_writes;
            enabled_during_palette = enabled_during_palette && h.machine().interrupts_enabled();
        }
    });
    read(pbm_file(repeat_body(64000, 1)));
    h.machine().set_trace({});
    EXPECT_EQ(palette_writes, 768u);
    EXPECT_FALSE(enabled_during_palette);
    EXPECT_TRUE(h.machine().interrupts_enabled());
}

// A truncated or lying file: nothing past its end is read (the bytes after the view would
// change the outcome if they were), and nothing lands outside the 64 KB block.
TEST_F(PbmReaderTest, ATruncatedFileIsReadOnlyAsFarAsItGoes) {
    Bytes whole = pbm_file(repeat_body(64000, 3));
    // The view ends inside the colour map, inside a body run and just after a control byte.
    struct Cut {
        size_t length;
        bool palette;
        size_t pixels;
    };
    for (Cut cut :
         {Cut{44, false, 0}, Cut{47, false, 0}, Cut{815, false, 0}, Cut{816, true, 0},
          Cut{826, true, 128}, Cut{827, true, 128}, Cut{828, true, 256}, Cut{830, true, 384}}) {
        std::fill(block.begin(), block.end(), kUntouched);
        h.machine().out8(0x3C8, 0);
        for (int i = 0; i < 768; ++i) h.machine().out8(0x3C9, 0x15);
        read(std::span<const uint8_t>(whole).first(cut.length));
        EXPECT_EQ(!dac_untouched(), cut.palette) << "cut at " << cut.length;
        EXPECT_EQ(bytes_written(), cut.pixels) << "cut at " << cut.length;
    }
}

TEST_F(PbmReaderTest, ALiteralRunLongerThanTheFileStopsAtItsEnd) {
    Bytes f = pbm_file({127, 'x', 'y', 'z'});  // claims 128 literals, holds 3
    Bytes padded = f;
    padded.insert(padded.end(), 200, 'P');  // what lies after the view in memory
    read(std::span<const uint8_t>(padded).first(f.size()));
    EXPECT_EQ(bytes_written(), 3u);
}

TEST_F(PbmReaderTest, AnIdentifierAtTheVeryEndIsNotCompletedFromBeyondIt) {
    Bytes f(12, 0);
    put(f, "CM");
    Bytes padded = f;
    put(padded, "AP");
    padded.resize(padded.size() + 800, 1);
    read(std::span<const uint8_t>(padded).first(f.size()));
    EXPECT_TRUE(dac_untouched());
}

TEST_F(PbmReaderTest, AnEmptyFileLoadsNothing) {
    read({});
    EXPECT_TRUE(dac_untouched());
    EXPECT_EQ(bytes_written(), 0u);
}

}  // namespace
}  // namespace toolkit
