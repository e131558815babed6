#pragma once
#include <cstdint>
#include <span>

#include "toolkit/segment.h"

namespace parts::part4 {

// The lens window's seven interchangeable routines. Each draws `rows` rows of the 100-pixel
// window from screen offset `destination` on and returns the offset of the row after the last
// one drawn, so that one call can draw the top of the window with one routine and the next
// call the rows below it with another.
struct WindowRoutine {
    enum class Kind : uint8_t {
        copy,     // the region of window_picture at `source`, unchanged
        remap,    // the region seen through `table`
        restore,  // frame_picture's own pixels back into the window
    };
    Kind kind;
    std::span<const uint16_t> table;  // remap only: 10000 offsets from the region's corner
};

// Where the routines read and write: window_picture's block (the source offset counts from
// the block's start, so window_picture's pixels begin at 300h), frame_picture's block and the
// mode 13h screen.
struct WindowSurfaces {
    toolkit::Segment picture;
    toolkit::Segment frame;
    toolkit::Segment screen;
};

inline constexpr uint16_t kWindowWidth = 100;
inline constexpr uint16_t kWindowRows = 100;
inline constexpr uint16_t kScreenPitch = 320;

uint16_t copy_window(WindowSurfaces& s, uint16_t source, uint16_t destination, uint16_t rows);
uint16_t restore_window(WindowSurfaces& s, uint16_t destination, uint16_t rows);
// The table always starts at entry 0, whatever window row the call starts at.
uint16_t remap_window(WindowSurfaces& s, std::span<const uint16_t> table, uint16_t source,
                      uint16_t destination, uint16_t rows);

uint16_t run_window_routine(const WindowRoutine& routine, WindowSurfaces& s, uint16_t source,
                            uint16_t destination, uint16_t rows);

}  // namespace parts::part4
