// An IFF "PBM " picture as the pop-up reads it: the colour map into the VGA's DAC, the body
// unpacked into a shared block of DOS memory. The input is the picture file, held in a buffer
// of exactly its size, so that a read past its end is caught.
#include "fuzz_support.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/vga/vga.h"
#include "toolkit/pbm_reader.h"
#include "toolkit/segment.h"

namespace {

namespace calls = pc::dos::calls;

constexpr uint16_t kBlockParagraphs = 0x1000;
// The last run starts below 64000 and stores at most 128 bytes.
constexpr uint32_t kLongestUnpack = toolkit::kPbmPictureBytes + 127;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::Machine m;
    m.component<pc::vga::Vga>();
    m.component<pc::dos::Dos>();
    uint16_t block = calls::allocate(m, kBlockParagraphs).regs.ax;
    fuzz::MemorySnapshot memory(m);

    toolkit::load_pbm_picture(m, {data, size}, toolkit::Segment::of(m, block));

    uint32_t first = uint32_t(block) * 16;
    memory.require_unchanged_except(
        [&](uint32_t at) {
            return (at >= first && at < first + kLongestUnpack) || fuzz::bios_time_of_day(at);
        },
        "the picture goes only into its block, and no further than the last run");
    fuzz::require(m.interrupts_enabled(), "the reader returns with interrupts enabled");
    return 0;
}
