#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pc {
class Memory;
}

namespace pc::dos {

// A zero-terminated string at seg:off, at most `max_bytes` long with its zero and never past
// the end of the segment; nothing when no zero lies within that.
std::optional<std::string> read_asciiz(const Memory& memory, uint16_t seg, uint16_t off,
                                       uint32_t max_bytes);

// The text before the first '$' at seg:off; it stops at the end of the segment when no '$'
// comes before it.
std::string read_dollar_string(const Memory& memory, uint16_t seg, uint16_t off);

}  // namespace pc::dos
