#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "pc/kit/kit_words.h"
#include "pc/kit/loaded_module.h"
#include "pc/kit/tracker_player.h"
#include "pc/kit/volume_tables.h"

namespace pc {
class Memory;
}

namespace pc::kit {

// The kit's music while it plays: the song's position and effects from the player library,
// the tick timing, the channel levels and the mixing from the kit's own rules. One library
// instance follows the song to tell each tick's row before it is heard; one per channel
// renders that channel alone, whose sample bytes then go through the kit's volume tables.
class Playback {
  public:
    Playback(const LoadedModule& module, const std::vector<uint8_t>& player_image,
             uint16_t timer_divisor);

    bool playing() const { return playing_; }
    uint32_t interrupts_per_tick() const { return interrupts_per_tick_; }
    uint8_t volume_table(int channel) const { return tables_in_use_[size_t(channel)]; }
    uint64_t ticks() const { return ticks_; }

    // The byte for the DAC at this interrupt.
    uint8_t next_output();
    // Steps 3 to 5 of a player tick, then mixes the samples up to the next tick.
    void tick(KitWords& words, const Memory& memory);

  private:
    void read_row(const TickReport& report, KitWords& words, const Memory& memory);
    void take_up_master_volume(bool new_row, uint16_t master_volume);
    void mix();

    const LoadedModule& module_;
    uint16_t divisor_;
    uint32_t interrupts_per_tick_;
    bool playing_ = false;
    uint64_t ticks_ = 0;
    TrackerPlayer song_;
    std::array<TrackerPlayer, kChannels> voices_;
    VolumeTables tables_;
    std::array<uint8_t, kChannels> row_effects_{};
    std::array<uint16_t, kChannels> master_at_setup_{};
    std::array<uint8_t, kChannels> tables_in_use_{};
    std::vector<int32_t> sums_;
    std::vector<uint8_t> output_;
    size_t output_next_ = 0;
};

}  // namespace pc::kit
