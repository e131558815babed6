#pragma once
#include <cstdint>

namespace pc {
class Machine;
}

namespace toolkit {

// Map mask of the planes first..last of one byte column (bits first through last set).
constexpr uint8_t plane_range_mask(uint16_t first_plane, uint16_t last_plane) {
    return uint8_t((0x0F << first_plane) & (0x0F >> (3 - last_plane)) & 0x0F);
}

// Pixels left..right (inclusive, left <= right) of the planar row at byte offset `row` of the
// page at `draw_page`: the middle byte columns through all four planes, then the left and the
// right end byte through their own map masks. Leaves the map mask as the last byte needed.
void fill_span_planar(pc::Machine& machine, uint16_t left, uint16_t right, uint16_t row,
                      uint16_t draw_page, uint16_t fill_colour);

// Sets the sequencer map mask (index 2) with one 16-bit output.
void set_map_mask(pc::Machine& machine, uint8_t mask);

// The byte columns of pixels left..right of the planar row at byte offset `line`, handed to
// store(offset, count) after their map mask is set: one byte for a span within one column,
// otherwise the middle columns through all four planes, then the left and the right end byte.
template <class Store>
void store_planar_span(pc::Machine& machine, uint16_t left, uint16_t right, uint16_t line,
                       Store&& store) {
    uint16_t l = left >> 2, r = right >> 2;
    if (l == r) {
        set_map_mask(machine, plane_range_mask(left & 3, right & 3));
        store(uint16_t(line + l), uint16_t(1));
        return;
    }
    if (r - l >= 2) {
        set_map_mask(machine, 0x0F);
        store(uint16_t(line + l + 1), uint16_t(r - l - 1));
    }
    set_map_mask(machine, uint8_t((0x0F << (left & 3)) & 0x0F));
    store(uint16_t(line + l), uint16_t(1));
    set_map_mask(machine, uint8_t(0x0F >> (3 - (right & 3))));
    store(uint16_t(line + r), uint16_t(1));
}

}  // namespace toolkit
