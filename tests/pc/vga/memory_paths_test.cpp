/*
 * Holds the short paths of the video memory pipeline to the results of its full path. Two
 * pipelines are configured from one shared sequencer and graphics controller, filled with the same
 * bytes and given the same reads and writes. Return values and latches are compared on the way and
 * all plane memory at the end, so the full pipeline is the reference and the cases carry no
 * expected values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pc/vga/graphics_controller.h"
#include "pc/vga/memory_pipeline.h"
#include "pc/vga/sequencer.h"

namespace pc::vga {
namespace {

// One register state of the CPU side of video memory.
struct PathCase {
    const char* name;
    uint8_t memory_mode;  // SR04
    uint8_t map_mask;     // SR02
    uint8_t mode;         // GR05
    uint8_t rotate;       // GR03: count and function
    uint8_t enable;       // GR01
    uint8_t bit_mask;     // GR08
    uint8_t misc;         // GR06: memory map
};

// The same register state in a pipeline with its short paths and in one without.
struct PipelinePair {
    MemoryPipeline short_paths{MemoryPipeline::Paths::Short};
    MemoryPipeline full{MemoryPipeline::Paths::Full};
    Sequencer sequencer;
    GraphicsController graphics;

    // The index must be selected before the data write, which goes to whichever register was
    // selected last.
    void set(Sequencer& s, uint8_t index, uint8_t value) {
        s.set_index(index);
        s.write_data(value);
    }
    void set(GraphicsController& g, uint8_t index, uint8_t value) {
        g.set_index(index);
        g.write_data(value);
    }
    // Has to be called after register changes and before the next access, so that both pipelines
    // work from the same new state.
    void configure() {
        short_paths.configure(sequencer, graphics);
        full.configure(sequencer, graphics);
    }
    // The registers not in the case get fixed values that make a wrongly used one show: set/reset
    // 0Ah differs between planes, the compare looks at planes 1 to 3, and plain reads return plane
    // 2.
    void apply(const PathCase& c) {
        set(sequencer, Sequencer::kMemoryMode, c.memory_mode);
        set(sequencer, Sequencer::kMapMask, c.map_mask);
        set(graphics, GraphicsController::kMode, c.mode);
        set(graphics, GraphicsController::kDataRotate, c.rotate);
        set(graphics, GraphicsController::kEnableSetReset, c.enable);
        set(graphics, GraphicsController::kSetReset, 0x0A);
        set(graphics, GraphicsController::kColourCompare, 0x05);
        set(graphics, GraphicsController::kColourDontCare, 0x0E);
        set(graphics, GraphicsController::kReadMapSelect, 0x02);
        set(graphics, GraphicsController::kBitMask, c.bit_mask);
        set(graphics, GraphicsController::kMiscellaneous, c.misc);
        configure();
    }
    // Every plane byte different, written planar one plane at a time.
    void fill_planes() {
        // Planar addressing, write mode 0, full bit mask and the 64 KB window at A0000h, so each
        // write stores its byte unchanged. The map mask given here is replaced in the loop.
        apply({"fill", 0x06, 0x01, 0x00, 0x00, 0x00, 0xFF, 0x05});
        uint32_t seed = 12345;
        for (int plane = 0; plane < 4; ++plane) {
            set(sequencer, Sequencer::kMapMask, uint8_t(1 << plane));
            // Without this both pipelines would go on writing to the plane of the previous round.
            configure();
            for (uint32_t a = 0xA0000; a < 0xB0000; ++a) {
                // Unsigned arithmetic wraps at 32 bits, so the sequence is the same in every run.
                // The byte is taken from bits 16 to 23, as the low bits of such a generator repeat
                // quickly.
                seed = seed * 1103515245u + 12345u;
                uint8_t v = uint8_t(seed >> 16);
                short_paths.write(a, v);
                full.write(a, v);
            }
        }
    }
};

class ShortPathTest : public testing::TestWithParam<PathCase> {};

// Reads and writes over both edges of every memory map's window, the 64 KB wrap of a
// 128 KB window and a stretch in the middle; each read loads the latches the next write uses.
TEST_P(ShortPathTest, AgreesWithTheFullPipeline) {
    PipelinePair pair;
    pair.fill_planes();
    pair.apply(GetParam());
    // Each edge adds ten addresses, from five below it to four above: A0000h gives 9FFFBh to
    // A0004h, which takes in accesses outside the window.
    std::vector<uint32_t> addresses;
    for (uint32_t edge : {0xA0000u, 0xB0000u, 0xB8000u, 0xC0000u, 0xAFFFCu})
        for (uint32_t a = edge - 5; a < edge + 5; ++a) addresses.push_back(a);
    for (uint32_t a = 0xA1230; a < 0xA1270; ++a) addresses.push_back(a);
    uint8_t value = 0x3C;
    for (uint32_t a : addresses) {
        SCOPED_TRACE(a);
        // Flipping bits 0 and 8 reaches another offset and, in chain-4, another plane. With
        // latches from the address itself, a latch copy would store what was already there and
        // prove nothing.
        uint32_t from = a ^ 0x101;  // latches from somewhere else
        ASSERT_EQ(pair.short_paths.read(from), pair.full.read(from));
        ASSERT_EQ(pair.short_paths.latches(), pair.full.latches());
        pair.short_paths.write(a, value);
        pair.full.write(a, value);
        ASSERT_EQ(pair.short_paths.read(a), pair.full.read(a));
        // Steps 3Ch, 3Dh, 42h and so on; no value comes back within 256 steps, so no two of the
        // writes here store the same byte.
        value = uint8_t(value * 5 + 17);
    }
    // Finds a write that landed at an offset or in a plane that none of the reads looked at.
    for (uint32_t offset = 0; offset < MemoryPipeline::kPlaneSize; ++offset)
        ASSERT_EQ(pair.short_paths.word(uint16_t(offset)), pair.full.word(uint16_t(offset)))
            << "plane offset " << offset;
}

// In the last column 05h maps 64 KB at A0000h, 01h 128 KB at A0000h, 09h 32 KB at B0000h and 0Dh
// 32 KB at B8000h. The case latch_copy_masked sets rotate, set/reset and bit mask, all of which
// write mode 1 ignores, while its map mask of 09h still limits the copy to planes 0 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortPathTest,
    testing::Values(
        // Register states with a short path.
        PathCase{"chain4_plain", 0x0E, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"chain4_plain_some_planes", 0x0E, 0x05, 0x40, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"chain4_128k_window", 0x0E, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x01},
        PathCase{"chain4_b8000_window", 0x0E, 0x0F, 0x40, 0x00, 0x00, 0xFF, 0x0D},
        PathCase{"planar_plain", 0x06, 0x0F, 0x00, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"planar_plain_one_plane", 0x06, 0x04, 0x00, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"planar_plain_no_plane", 0x06, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"planar_128k_window", 0x06, 0x0F, 0x00, 0x00, 0x00, 0xFF, 0x01},
        PathCase{"planar_b0000_window", 0x06, 0x0B, 0x00, 0x00, 0x00, 0xFF, 0x09},
        PathCase{"latch_copy", 0x06, 0x0F, 0x01, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"latch_copy_masked", 0x06, 0x09, 0x41, 0x1B, 0x0F, 0x33, 0x05},
        // Register states one step from a short path, which take the full pipeline.
        PathCase{"chain4_bit_mask", 0x0E, 0x0F, 0x40, 0x00, 0x00, 0x7F, 0x05},
        PathCase{"chain4_set_reset", 0x0E, 0x0F, 0x40, 0x00, 0x01, 0xFF, 0x05},
        PathCase{"chain4_latch_copy", 0x0E, 0x0F, 0x41, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"chain4_compare_read", 0x0E, 0x0F, 0x48, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"planar_rotate", 0x06, 0x0F, 0x00, 0x01, 0x00, 0xFF, 0x05},
        PathCase{"planar_xor", 0x06, 0x0F, 0x00, 0x18, 0x00, 0xFF, 0x05},
        PathCase{"planar_mode2", 0x06, 0x0F, 0x02, 0x00, 0x00, 0x0F, 0x05},
        PathCase{"planar_mode3", 0x06, 0x0F, 0x03, 0x00, 0x00, 0x80, 0x05},
        PathCase{"planar_compare_read", 0x06, 0x0F, 0x08, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"odd_even", 0x02, 0x0F, 0x10, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"odd_even_writes_planar_reads", 0x02, 0x0F, 0x00, 0x00, 0x00, 0xFF, 0x05},
        PathCase{"odd_even_latch_copy", 0x02, 0x0F, 0x01, 0x00, 0x00, 0xFF, 0x05}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pc::vga
