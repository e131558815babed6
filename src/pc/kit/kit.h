#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/far_ptr.h"
#include "pc/kit/kit_words.h"
#include "pc/kit/loaded_module.h"
#include "pc/regs.h"

namespace pc {
class Machine;
}

namespace pc::kit {

class Playback;

// What kit_load_module hands back: carry and, with carry, the DOS error in AX.
struct LoadResult {
    bool carry = false;
    uint16_t ax = 0;
};

// The software mixing kit: five calls and a few words. While it plays, its handler on the
// timer interrupt mixes one sample per interrupt to the DAC on the first parallel port and
// runs a player tick every N interrupts; the 8259 then runs with automatic end of interrupt.
class Kit {
  public:
    static constexpr uint8_t kTimerVector = 0x08;

    explicit Kit(Machine& machine);
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    KitWords& words() { return words_; }
    const KitWords& words() const { return words_; }

    // kit_select_output: the output step writes to the port of kit_output_device (1: the
    // first printer port, whose base the BIOS data area holds).
    void select_output();
    // kit_load_module: DS:DX = the module's zero-terminated path. Carry with the DOS error
    // when the file cannot be opened, and (rather than writing past DOS's blocks) with error 8
    // when the module does not fit in memory.
    LoadResult load_module(FarPtr path);
    // kit_start_playback at kit_timer_divisor; returns with interrupts enabled.
    void start_playback();
    // kit_stop_playback: vector 8, the timer rate and normal end of interrupt as found.
    void stop_playback();
    // kit_free_module.
    void free_module();

    // For inspection.
    FarPtr mixer_address() const { return mixer_address_; }
    const LoadedModule& module() const { return module_; }
    bool playing() const { return playing_; }
    uint32_t interrupts_per_tick() const;
    uint8_t volume_table(int channel) const;
    uint64_t player_ticks() const;

  private:
    void on_timer_interrupt(Regs& regs);
    void program_pic(uint8_t icw4);
    void program_timer(uint16_t divisor);

    Machine& machine_;
    KitWords words_;
    uint16_t output_port_ = 0;
    LoadedModule module_;
    bool loaded_ = false;
    std::vector<uint8_t> player_image_;
    std::unique_ptr<Playback> playback_;
    bool playing_ = false;
    FarPtr saved_timer_vector_;
    FarPtr mixer_address_;
    uint32_t tick_countdown_ = 0;
};

}  // namespace pc::kit
