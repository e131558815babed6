#pragma once
#include <array>
#include <cstdint>

namespace pc {
class Machine;
}

namespace toolkit {

// A module's two planar pages at 0000h and 4000h: the page shown and the page drawn into,
// and the two rings flip_pages takes them from (the next value first).
struct PlanarPages {
    enum class Phase : uint8_t {
        show_4000_first,  // the first flip shows 4000h and draws into 0000h
        show_0000_first,  // the other way round
    };

    explicit PlanarPages(Phase phase = Phase::show_4000_first);

    uint16_t display_start = 0;
    uint16_t draw_page = 0;
    std::array<uint16_t, 2> display_ring{};
    std::array<uint16_t, 2> draw_ring{};

    // Takes the next display start and draw page from the rings; touches no hardware.
    void flip_pages();
};

// Writes `display_start` to CRTC indices 0Ch (high) and 0Dh (low), each as one 16-bit output.
// No retrace wait inside: callers wait.
void set_start_address(pc::Machine& machine, uint16_t display_start);

}  // namespace toolkit
