#pragma once
#include <cstdint>
#include <span>

#include "toolkit/segment.h"

namespace pc {
class Machine;
}

namespace toolkit {

// What load_pbm_picture unpacks: 64000 pixels from the start of the destination; the last run
// may store up to 127 bytes past them, still inside the 64 KB block.
inline constexpr uint16_t kPbmPictureBytes = 64000;

// Reads an IFF "PBM " picture that lies in memory. "CMAP" and "BODY" are found by a search of
// the first 5000 words (even offsets from the start) for "CM" and "BO"; the first such word
// must be followed by the rest of its identifier, or the search ends there for good. The colour
// map's 768 bytes go to DAC colours 0 to 255 shifted right by 2, written with interrupts off;
// the ByteRun1 body is unpacked into `destination` until 64000 bytes are stored. Chunk lengths
// and the header are not read. A missing identifier ends the reader with what it has loaded:
// nothing without "CMAP", the palette alone without "BODY". Nothing is read past the end of
// `file`: a colour map that does not fit counts as missing, and a body that ends early leaves
// the rest of the block as it was.
void load_pbm_picture(pc::Machine& machine, std::span<const uint8_t> file, Segment destination);

}  // namespace toolkit
