#pragma once
#include <cstdint>

#include "pc/sinks.h"

namespace pc::vga {

class AttributeController;
class Crtc;
class Dac;
class GraphicsController;
class MemoryPipeline;

// What the CRTC and the attribute path read to build a picture.
struct ScanSource {
    const MemoryPipeline& memory;
    const Crtc& crtc;
    const GraphicsController& graphics;
    const AttributeController& attribute;
    const Dac& dac;
    uint16_t start_address;  // as latched for the frame
};

// The CRTC's plane offset for memory address `ma` on row scan line `row_scan`.
uint16_t display_offset(const Crtc& crtc, uint16_t ma, int row_scan);

// Fills `frame` (size, pixels) with the displayed picture. A frame row is one distinct display
// row: scan lines that only repeat the one above (maximum scan line, double scan) are left out,
// so mode 13h gives 320x200 and the 400-line unchained mode 320x400.
void scan_out(const ScanSource& source, Frame& frame);

}  // namespace pc::vga
