#include "hosts/gus/player.h"

#include "hosts/gus/gf1_reset.h"
#include "hosts/gus/process_row.h"
#include "hosts/gus/tick_effects.h"
#include "hosts/gus/voice_phases.h"
#include "pc/machine.h"

namespace hosts::gus {

namespace {

constexpr uint8_t kTimerChannel0Mode3 = 0x36;  // channel 0, low then high byte, mode 3
constexpr uint8_t kNonSpecificEoi = 0x20;
constexpr uint8_t kTimerVector = 0x08;
constexpr uint16_t kPhasesDone = 20;  // past both phases, so none runs before the first tick

void program_timer(pc::Machine& machine, uint16_t divisor) {
    machine.out8(pc::Pit::kControlPort, kTimerChannel0Mode3);
    machine.out8(pc::Pit::kChannel0Port, uint8_t(divisor));
    machine.out8(pc::Pit::kChannel0Port, uint8_t(divisor >> 8));
}

}  // namespace

Player::Player(pc::Machine& machine, PlayerState& state)
    : machine_(machine),
      state_(state),
      isr_(machine.register_handler("gushost player",
                                    [this](pc::Regs& regs) { on_timer_interrupt(regs); })) {}

Player::~Player() {
    machine_.unregister_handler(isr_);
}

void Player::player_start() {
    machine_.cli();
    state_.chain_countdown = kChainInterval;
    for (ChannelState& channel : state_.active_channels()) {
        channel.frequency = 0;
        channel.volume = 0;
    }
    state_.old_timer_handler = machine_.vector(kTimerVector);
    machine_.set_vector(kTimerVector, isr_);
    program_timer(machine_, kPlayerTimerDivisor);
    state_.tempo.set_tick_rate(kStartTickRate);
    state_.tempo.tempo_accumulator = 0;
    state_.phase_counter = kPhasesDone;
    state_.ms_counter = 0;
    Gf1Io(machine_, state_.gus_base_port).set_mix_control(kLineOutOn);
    machine_.sti();
}

void Player::player_stop() {
    Gf1Io gf1(machine_, state_.gus_base_port);
    machine_.cli();
    gf1.set_mix_control(kLineOutOff);
    program_timer(machine_, 0);  // 65536: the BIOS rate
    machine_.set_vector(kTimerVector, state_.old_timer_handler);
    machine_.sti();
    stop_active_voices(gf1);
}

void Player::on_timer_interrupt(pc::Regs& regs) {
    machine_.out8(pc::Pic::kCommandPort, kNonSpecificEoi);
    machine_.sti();
    state_.ms_counter += 1;
    state_.phase_counter = uint16_t(state_.phase_counter + 1);
    if (state_.tempo.step()) {
        player_tick();
    } else if (state_.phase_counter == kRampDownPhase) {
        Gf1Io gf1(machine_, state_.gus_base_port);
        ramp_down_voices(gf1, state_.active_channels(), state_.module.master_volume);
    } else if (state_.phase_counter == kProgramPhase) {
        Gf1Io gf1(machine_, state_.gus_base_port);
        program_voices(gf1, state_.active_channels(), state_.module.samples,
                       state_.module.master_volume);
    }
    state_.chain_countdown = uint16_t(state_.chain_countdown - 1);
    if (state_.chain_countdown == 0) {
        state_.chain_countdown = kChainInterval;
        // A far jump: the old handler's own return ends the interrupt.
        machine_.call_far(state_.old_timer_handler, regs);
    }
}

void Player::player_tick() {
    state_.phase_counter = 0;
    state_.position.speed_countdown = uint16_t(state_.position.speed_countdown - 1);
    if (state_.position.speed_countdown == 0)
        process_row(state_, machine_.memory());
    else
        process_tick_effects(state_.active_channels());
}

}  // namespace hosts::gus
