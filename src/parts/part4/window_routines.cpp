#include "parts/part4/window_routines.h"

#include <array>

namespace parts::part4 {

uint16_t copy_window(WindowSurfaces& s, uint16_t source, uint16_t destination, uint16_t rows) {
    for (uint16_t r = 0; r < rows; ++r) {
        s.picture.copy_to(source, s.screen, destination, kWindowWidth);
        source = uint16_t(source + kScreenPitch);
        destination = uint16_t(destination + kScreenPitch);
    }
    return destination;
}

uint16_t restore_window(WindowSurfaces& s, uint16_t destination, uint16_t rows) {
    for (uint16_t r = 0; r < rows; ++r) {
        s.frame.copy_to(destination, s.screen, destination, kWindowWidth);
        destination = uint16_t(destination + kScreenPitch);
    }
    return destination;
}

uint16_t remap_window(WindowSurfaces& s, std::span<const uint16_t> table, uint16_t source,
                      uint16_t destination, uint16_t rows) {
    size_t entry = 0;
    for (uint16_t r = 0; r < rows && r < kWindowRows; ++r) {
        // The picture lies in conventional memory, where reads take no bus time: the row is
        // gathered first and stored as one run.
        std::array<uint8_t, kWindowWidth> row;
        for (uint8_t& pixel : row) {
            uint16_t offset = entry < table.size() ? table[entry] : 0;
            ++entry;
            pixel = s.picture.read8(uint16_t(source + offset));
        }
        s.screen.write_run(destination, kWindowWidth, [&row](uint32_t k) { return row[k]; });
        destination = uint16_t(destination + kScreenPitch);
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
