#include "pc/vga/attribute_controller.h"

namespace pc::vga {

void AttributeController::write(uint8_t value) {
    if (!expect_data_) {
        index_ = value & 0x1F;
        palette_address_source_ = value & kPaletteAddressSource;
        expect_data_ = true;
        return;
    }
    expect_data_ = false;
    if (index_ >= kRegisterCount) return;
    // The palette registers take writes only while the display has released them.
    if (index_ < 0x10 && palette_address_source_) return;
    regs_[index_] = value;
    rebuild_maps();
}

uint8_t AttributeController::read_index() const {
    return uint8_t(index_ | (palette_address_source_ ? kPaletteAddressSource : 0));
}

void AttributeController::rebuild_maps() {
    uint8_t enable = regs_[kColourPlaneEnable] & 0x0F;
    uint8_t select = regs_[kColourSelect];
    bool select_bits_54 = regs_[kModeControl] & 0x80;
    for (int c = 0; c < 16; ++c) {
        uint8_t v = regs_[c & enable] & 0x3F;
        if (select_bits_54) v = uint8_t((v & 0x0F) | ((select & 0x03) << 4));
        planar_map_[c] = uint8_t(((select & 0x0C) << 4) | v);
    }
    for (int p = 0; p < 256; ++p) {
        uint8_t high = regs_[(p >> 4) & enable] & 0x0F;
        uint8_t low = regs_[p & enable] & 0x0F;
        byte_map_[p] = uint8_t((high << 4) | low);
    }
}

}  // namespace pc::vga
