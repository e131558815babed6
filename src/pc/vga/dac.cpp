#include "pc/vga/dac.h"

namespace pc::vga {

Dac::Dac() {
    for (int i = 0; i < 256; ++i) store(uint8_t(i), DacColour{});
}

void Dac::set_write_index(uint8_t index) {
    write_index_ = index;
    write_component_ = 0;
    reading_ = false;
}

void Dac::set_read_index(uint8_t index) {
    read_index_ = index;
    read_component_ = 0;
    reading_ = true;
}

void Dac::write_data(uint8_t value) {
    pending_[write_component_] = value & 0x3F;
    if (++write_component_ < 3) return;
    write_component_ = 0;
    store(write_index_, DacColour{pending_[0], pending_[1], pending_[2]});
    ++write_index_;
}

uint8_t Dac::read_data() {
    const DacColour& c = entries_[read_index_];
    uint8_t v = read_component_ == 0 ? c.r : read_component_ == 1 ? c.g : c.b;
    if (++read_component_ == 3) {
        read_component_ = 0;
        ++read_index_;
    }
    return v;
}

void Dac::store(uint8_t index, DacColour colour) {
    entries_[index] = colour;
    rgb_[index] = uint32_t(expand_6_to_8(colour.r)) << 16 | uint32_t(expand_6_to_8(colour.g)) << 8 |
                  expand_6_to_8(colour.b);
}

}  // namespace pc::vga
