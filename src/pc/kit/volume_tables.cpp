#include "pc/kit/volume_tables.h"

namespace pc::kit {

VolumeTables::VolumeTables() {
    for (int t = 0; t < kTables; ++t)
        for (int byte = 0; byte < 256; ++byte) {
            int sample = int8_t(uint8_t(byte));
            tables_[t][byte] = int8_t((sample * t) >> 6);
        }
}

}  // namespace pc::kit
