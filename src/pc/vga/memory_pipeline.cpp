#include "pc/vga/memory_pipeline.h"

#include "pc/vga/graphics_controller.h"
#include "pc/vga/sequencer.h"

namespace pc::vga {

namespace {

constexpr uint32_t kWindowBase[4] = {0xA0000, 0xA0000, 0xB0000, 0xB8000};
constexpr uint32_t kWindowSize[4] = {0x20000, 0x10000, 0x8000, 0x8000};

}  // namespace

MemoryPipeline::MemoryPipeline(Paths paths) : bytes_(size_t(kPlaneSize) * 4, 0), paths_(paths) {}

void MemoryPipeline::configure(const Sequencer& sequencer, const GraphicsController& graphics) {
    window_base_ = kWindowBase[graphics.memory_map()];
    window_size_ = kWindowSize[graphics.memory_map()];
    chain4_ = sequencer.chain4();
    write_odd_even_ = !chain4_ && sequencer.odd_even();
    read_odd_even_ = !chain4_ && graphics.host_odd_even();
    set_map_mask(sequencer.map_mask());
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
    choose_paths(graphics.enable_set_reset());
}

void MemoryPipeline::choose_paths(uint8_t enable_set_reset) {
    read_path_ = ReadPath::Full;
    write_path_ = WritePath::Full;
    if (paths_ == Paths::Full) return;
    bool linear = !chain4_ && !write_odd_even_;
    bool plain_data = rotate_ == 0 && function_ == 0 && bit_mask_ == 0xFF && enable_set_reset == 0;
    if (write_mode_ == 0 && plain_data && chain4_)
        write_path_ = WritePath::Chain4Plain;
    else if (write_mode_ == 0 && plain_data && linear)
        write_path_ = WritePath::PlanarPlain;
    else if (write_mode_ == 1 && linear)
        write_path_ = WritePath::PlanarLatches;
    if (!read_compare_ && chain4_)
        read_path_ = ReadPath::Chain4;
    else if (!read_compare_ && !read_odd_even_)
        read_path_ = ReadPath::Planar;
}

}  // namespace pc::vga
