#include "pc/vga/memory_pipeline.h"

#include <array>

#include "pc/vga/graphics_controller.h"
#include "pc/vga/sequencer.h"

namespace pc::vga {

namespace {

// Four plane bits as four bytes of 00h or FFh.
constexpr std::array<uint32_t, 16> make_plane_masks() {
    std::array<uint32_t, 16> t{};
    for (int bits = 0; bits < 16; ++bits)
        for (int p = 0; p < 4; ++p)
            if (bits >> p & 1) t[bits] |= 0xFFu << (8 * p);
    return t;
}
constexpr std::array<uint32_t, 16> kPlaneMasks = make_plane_masks();

constexpr uint32_t expand_planes(uint8_t bits) {
    return kPlaneMasks[bits & 0x0F];
}

constexpr uint32_t replicate(uint8_t byte) {
    return byte * 0x01010101u;
}

constexpr uint8_t rotate_right(uint8_t v, int count) {
    return uint8_t((v >> count) | (v << ((8 - count) & 7)));
}

constexpr uint32_t kWindowBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
constexpr uint32_t kWindowSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};

}  // namespace

MemoryPipeline::MemoryPipeline() : bytes_(size_t(kPlaneSize) * 4, 0) {}

void MemoryPipeline::configure(const Sequencer& sequencer, const GraphicsController& graphics) {
    window_base_ = kWindowBase[graphics.memory_map()];
    window_size_ = kWindowSize[graphics.memory_map()];
    chain4_ = sequencer.chain4();
    write_odd_even_ = !chain4_ && sequencer.odd_even();
    read_odd_even_ = !chain4_ && graphics.host_odd_even();
    map_mask_ = sequencer.map_mask();
    read_map_ = graphics.read_map();
    read_compare_ = graphics.read_mode_compare();
    compare_ = expand_planes(graphics.colour_compare());
    dont_care_ = expand_planes(graphics.colour_dont_care());
    write_mode_ = graphics.write_mode();
    rotate_ = graphics.rotate_count();
    function_ = uint8_t(graphics.function());
    set_reset_ = expand_planes(graphics.set_reset());
    enable_set_reset_ = expand_planes(graphics.enable_set_reset());
    bit_mask_ = graphics.bit_mask();
    chain4_fast_write_ = chain4_ && write_mode_ == 0 && rotate_ == 0 && function_ == 0 &&
                         bit_mask_ == 0xFF && graphics.enable_set_reset() == 0;
}

uint8_t MemoryPipeline::read(uint32_t linear_address) {
    uint32_t a = linear_address - window_base_;
    if (a >= window_size_) return 0xFF;
    uint16_t offset;
    uint8_t plane;
    if (chain4_) {
        offset = uint16_t(a & 0xFFFC);
        plane = uint8_t(a & 3);
    } else if (read_odd_even_) {
        offset = uint16_t(a & 0xFFFE);
        plane = uint8_t((read_map_ & 2) | (a & 1));
    } else {
        offset = uint16_t(a);
        plane = read_map_;
    }
    latches_ = word(offset);
    if (!read_compare_) return uint8_t(latches_ >> (8 * plane));
    // Colour compare: a bit is set where every plane that counts matches its compare bit.
    uint32_t differ = (latches_ ^ compare_) & dont_care_;
    uint8_t any = uint8_t(differ | differ >> 8 | differ >> 16 | differ >> 24);
    return uint8_t(~any);
}

uint32_t MemoryPipeline::combine(uint8_t value) const {
    uint8_t rotated = rotate_right(value, rotate_);
    uint32_t source;
    uint32_t mask;
    switch (write_mode_) {
        case 1:
            return latches_;
        case 2:
            source = expand_planes(value & 0x0F);
            mask = replicate(bit_mask_);
            break;
        case 3:
            source = set_reset_;
            mask = replicate(uint8_t(bit_mask_ & rotated));
            break;
        default:
            source = (replicate(rotated) & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
            mask = replicate(bit_mask_);
            break;
    }
    uint32_t result;
    switch (function_) {
        case 1:
            result = source & latches_;
            break;
        case 2:
            result = source | latches_;
            break;
        case 3:
            result = source ^ latches_;
            break;
        default:
            result = source;
            break;
    }
    return (result & mask) | (latches_ & ~mask);
}

void MemoryPipeline::write_slow(uint32_t a, uint8_t value) {
    uint16_t offset;
    uint8_t planes;
    if (chain4_) {
        offset = uint16_t(a & 0xFFFC);
        planes = uint8_t(map_mask_ & (1u << (a & 3)));
    } else if (write_odd_even_) {
        offset = uint16_t(a & 0xFFFE);
        planes = uint8_t(map_mask_ & ((a & 1) ? 0x0A : 0x05));
    } else {
        offset = uint16_t(a);
        planes = map_mask_;
    }
    if (!planes) return;
    uint32_t enabled = expand_planes(planes);
    uint32_t stored = (word(offset) & ~enabled) | (combine(value) & enabled);
    set_word(offset, stored);
}

}  // namespace pc::vga
