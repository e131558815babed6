#include "toolkit/planar_pages.h"

#include <utility>

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

PlanarPages::PlanarPages(Phase phase) {
    if (phase == Phase::show_4000_first) {
        display_ring = {0x4000, 0x0000};
        draw_ring = {0x0000, 0x4000};
    } else {
        display_ring = {0x0000, 0x4000};
        draw_ring = {0x4000, 0x0000};
    }
}

void PlanarPages::flip_pages() {
    display_start = display_ring[0];
    std::swap(display_ring[0], display_ring[1]);
    draw_page = draw_ring[0];
    std::swap(draw_ring[0], draw_ring[1]);
}

void set_start_address(pc::Machine& m, uint16_t display_start) {
    m.out16(kCrtcIndex, uint16_t((display_start & 0xFF00) | kCrtcStartHigh));
    m.out16(kCrtcIndex, uint16_t((display_start << 8) | kCrtcStartLow));
}

}  // namespace toolkit
