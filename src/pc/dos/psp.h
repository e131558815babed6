#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace pc {
class Memory;
}

namespace pc::dos {

// The program segment prefix: the 256 bytes in front of every program's image.
namespace psp {
inline constexpr uint16_t kInt20 = 0x00;            // CD 20: return through int 20h
inline constexpr uint16_t kMemoryTop = 0x02;        // segment after the program's block
inline constexpr uint16_t kTerminateVector = 0x0A;  // int 22h, 23h and 24h as they were at
inline constexpr uint16_t kBreakVector = 0x0E;      // the start, put back when the program
inline constexpr uint16_t kCriticalVector = 0x12;   // ends
inline constexpr uint16_t kParent = 0x16;
inline constexpr uint16_t kEnvironment = 0x2C;
inline constexpr uint16_t kDosCall = 0x50;  // CD 21 CB
inline constexpr uint16_t kFcb1 = 0x5C;
inline constexpr uint16_t kFcb2 = 0x6C;
inline constexpr uint16_t kTail = 0x80;  // length, characters, CR
inline constexpr uint16_t kParagraphs = 0x10;
inline constexpr uint8_t kMaxTailLength = 126;  // characters; the CR takes the last byte
}  // namespace psp

// The parameter block of EXEC (function 4B00h), at ES:BX.
namespace exec_block {
inline constexpr uint16_t kEnvironment = 0;  // segment; 0: a copy of the parent's
inline constexpr uint16_t kTail = 2;         // far pointer to length and characters
inline constexpr uint16_t kFcb1 = 6;         // far pointers
inline constexpr uint16_t kFcb2 = 10;
inline constexpr uint16_t kSize = 14;
}  // namespace exec_block

inline constexpr size_t kFcbBytes = 16;
using Fcb = std::array<uint8_t, kFcbBytes>;
// Drive 0 (the current one) and a blank name.
Fcb blank_fcb();

struct PrefixFields {
    uint16_t memory_top = 0;
    uint16_t parent = 0;
    uint16_t environment = 0;
    std::string tail;  // at most kMaxTailLength characters
    Fcb fcb1 = blank_fcb();
    Fcb fcb2 = blank_fcb();
};

// Builds the prefix at psp:0000; the vectors 22h to 24h are taken from the vector table.
void write_prefix(Memory& memory, uint16_t psp_segment, const PrefixFields& fields);

// The command tail at psp:0080 as the program sees it, without the CR.
std::string read_prefix_tail(const Memory& memory, uint16_t psp_segment);

// Puts the vectors 22h to 24h saved in the prefix back into the vector table.
void restore_prefix_vectors(Memory& memory, uint16_t psp_segment);

}  // namespace pc::dos
