#pragma once
#include <array>
#include <cstdint>

#include "pc/kit/module_layout.h"

namespace pc::kit {

// The module as the kit read it: the header in the kit's own data, the patterns and each
// sample in DOS memory blocks of their own.
struct LoadedModule {
    const ModuleLayout* layout = &kLayout15;
    std::array<SampleHeader, kMaxInstruments> samples{};  // unused entries stay zero
    uint8_t song_length = 0;
    uint8_t restart_position = 0;
    std::array<uint8_t, kOrderEntries> order_table{};
    uint16_t pattern_count = 0;
    uint16_t pattern_segment = 0;  // 0: no block
    std::array<uint16_t, kMaxInstruments> sample_segments{};

    bool thirty_one_instruments() const { return layout->instruments == 31; }
    uint32_t pattern_bytes() const { return uint32_t(pattern_count) * kPatternBytes; }
};

}  // namespace pc::kit
