#pragma once
#include "hosts/gus/player_state.h"
#include "pc/far_ptr.h"
#include "pc/regs.h"

namespace pc {
class Machine;
}

namespace hosts::gus {

inline constexpr uint16_t kPlayerTimerDivisor = 1193;  // 1000.15 interrupts a second
inline constexpr uint16_t kChainInterval = 55;         // interrupts per call of the BIOS timer
inline constexpr uint16_t kRampDownPhase = 4;          // interrupts after a tick
inline constexpr uint16_t kProgramPhase = 5;

// The player: one timer interrupt at 1 kHz that counts, makes player ticks at the tempo's
// rate and programs the voices 4 and 5 interrupts after each tick.
class Player {
  public:
    Player(pc::Machine& machine, PlayerState& state);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Hooks vector 8 and sets the timer to 1 kHz; ticks begin from the 21st interrupt.
    void player_start();
    // Gives vector 8 and the BIOS timer rate back and silences the active voices.
    void player_stop();

    // player_timer_isr, the handler of vector 8 while the player runs.
    void on_timer_interrupt(pc::Regs& regs);
    pc::FarPtr isr_address() const { return isr_; }

  private:
    void player_tick();

    pc::Machine& machine_;
    PlayerState& state_;
    pc::FarPtr isr_;
};

}  // namespace hosts::gus
