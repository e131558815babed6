#include "parts/part4/window_routines.h"

namespace parts::part4 {

uint16_t copy_window(WindowSurfaces& s, uint16_t source, uint16_t destination, uint16_t rows) {
    for (uint16_t r = 0; r < rows; ++r) {
        for (uint16_t k = 0; k < kWindowWidth; ++k)
            s.screen.write8(uint16_t(destination + k), s.picture.read8(uint16_t(source + k)));
        source = uint16_t(source + kScreenPitch);
        destination = uint16_t(destination + kScreenPitch);
    }
    return destination;
}

uint16_t restore_window(WindowSurfaces& s, uint16_t destination, uint16_t rows) {
    for (uint16_t r = 0; r < rows; ++r) {
        for (uint16_t k = 0; k < kWindowWidth; ++k) {
            uint16_t at = uint16_t(destination + k);
            s.screen.write8(at, s.frame.read8(at));
        }
        destination = uint16_t(destination + kScreenPitch);
    }
    return destination;
}

uint16_t remap_window(WindowSurfaces& s, std::span<const uint16_t> table, uint16_t source,
                      uint16_t destination, uint16_t rows) {
    size_t entry = 0;
    for (uint16_t r = 0; r < rows && r < kWindowRows; ++r) {
        for (uint16_t k = 0; k < kWindowWidth; ++k, ++entry) {
            uint16_t offset = entry < table.size() ? table[entry] : 0;
            s.screen.write8(destination, s.picture.read8(uint16_t(source + offset)));
            destination = uint16_t(destination + 1);
        }
        destination = uint16_t(destination + kScreenPitch - kWindowWidth);
    }
    return destination;
}

uint16_t run_window_routine(const WindowRoutine& routine, WindowSurfaces& s, uint16_t source,
                            uint16_t destination, uint16_t rows) {
    switch (routine.kind) {
        case WindowRoutine::Kind::copy:
            return copy_window(s, source, destination, rows);
        case WindowRoutine::Kind::remap:
            return remap_window(s, routine.table, source, destination, rows);
        case WindowRoutine::Kind::restore:
            return restore_window(s, destination, rows);
    }
    return destination;
}

}  // namespace parts::part4
