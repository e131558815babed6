#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "support/part_harness.h"
#include "toolkit/pbm_reader.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"

namespace support {

// A packed stream unpacked from the start of a 64 KB block, as a module's set-up does, cut to
// `size` bytes.
inline std::vector<uint8_t> unpacked(std::span<const uint8_t> stream, size_t size = 0x10000) {
    std::vector<uint8_t> block(0x10000, 0);
    toolkit::rle_unpack(toolkit::RleStream::of(stream), toolkit::Segment::of_buffer(block), 0);
    block.resize(size);
    return block;
}

// An IFF picture's 64 KB block as the toolkit's reader fills it, read on a machine of its own
// because the reader loads the DAC as well.
inline std::vector<uint8_t> pbm_pixels(std::span<const uint8_t> file) {
    std::vector<uint8_t> block(0x10000, 0);
    PartHarness scratch;
    toolkit::load_pbm_picture(scratch.machine(), file, toolkit::Segment::of_buffer(block));
    return block;
}

}  // namespace support
