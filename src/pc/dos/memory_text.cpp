#include "pc/dos/memory_text.h"

#include <algorithm>

#include "pc/memory.h"

namespace pc::dos {

std::optional<std::string> read_asciiz(const Memory& memory, uint16_t seg, uint16_t off,
                                       uint32_t max_bytes) {
    uint32_t limit = std::min<uint32_t>(max_bytes, 0x10000u - off);
    std::string text;
    for (uint32_t i = 0; i < limit; ++i) {
        auto c = char(memory.read8(seg, uint16_t(off + i)));
        if (c == '\0') return text;
        text += c;
    }
    return std::nullopt;
}

std::string read_dollar_string(const Memory& memory, uint16_t seg, uint16_t off) {
    std::string text;
    for (uint32_t i = off; i < 0x10000u; ++i) {
        auto c = char(memory.read8(seg, uint16_t(i)));
        if (c == '$') break;
        text += c;
    }
    return text;
}

}  // namespace pc::dos
