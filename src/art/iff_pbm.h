#pragma once
#include <cstdint>
#include <vector>

#include "art/indexed_image.h"
#include "art/palette.h"

namespace art {

// An IFF "PBM " file: BMHD, CMAP (the palette widened to 8 bits) and BODY with each row
// packed by ByteRun1 on its own. The reader finds CMAP and BODY by scanning even offsets for
// "CM" and "BO", so the writer keeps both words out of everything before the chunks (a colour's
// two low bits are free, the reader drops them) and throws std::runtime_error where it cannot.
std::vector<uint8_t> iff_pbm_bytes(const Palette& palette, const IndexedImage& image);

// ByteRun1 of one row: 0..127 then n + 1 literal bytes; 129..255 then one byte repeated
// 257 - n times. Never emits the no-op 128.
void byterun1_pack_row(const uint8_t* row, int width, std::vector<uint8_t>& out);

}  // namespace art
