#include "pc/dos/environment.h"

#include "pc/memory.h"

namespace pc::dos {

std::optional<std::vector<uint8_t>> read_environment(const Memory& memory, uint16_t segment) {
    std::vector<uint8_t> strings;
    for (uint32_t i = 0; i + 1 < kMaxEnvironmentBytes; ++i) {
        uint32_t addr = uint32_t(segment) * 16 + i;
        strings.push_back(memory.read8(addr));
        if (strings.back() == 0 && memory.read8(addr + 1) == 0) {
            strings.push_back(0);
            return strings;
        }
    }
    return std::nullopt;
}

std::vector<uint8_t> child_environment(const std::vector<uint8_t>& strings,
                                       const std::string& program_path) {
    std::vector<uint8_t> block = strings;
    block.push_back(1);
    block.push_back(0);
    block.insert(block.end(), program_path.begin(), program_path.end());
    block.push_back(0);
    return block;
}

}  // namespace pc::dos
