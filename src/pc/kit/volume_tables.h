#pragma once
#include <array>
#include <cstdint>

namespace pc::kit {

// The 65 volume tables: table t maps a signed sample byte s to s * t / 64 (rounded down).
class VolumeTables {
  public:
    static constexpr int kTables = 65;

    VolumeTables();

    // The table a channel uses: its volume (0..64) scaled by the master volume.
    static uint8_t select(uint16_t channel_volume, uint16_t master_volume) {
        uint32_t table = uint32_t(channel_volume) * master_volume / 64;
        return uint8_t(table < kTables ? table : kTables - 1);
    }
    int8_t apply(uint8_t table, int8_t sample) const { return tables_[table][uint8_t(sample)]; }

  private:
    std::array<std::array<int8_t, 256>, kTables> tables_;
};

}  // namespace pc::kit
