#pragma once
#include <array>
#include <cstdint>

namespace hosts::gus {

// What phases 4 and 5 do with a channel's voice.
enum Trigger : uint16_t {
    kTriggerNone = 0,     // volume and frequency only
    kTriggerSwitch = 1,   // the new instrument's sample, in place
    kTriggerRestart = 2,  // restart the voice
};

// The player's record of one module channel; channel n plays on GF1 voice n.
struct ChannelState {
    uint32_t sample_address = 0;  // card DRAM address of the current instrument's sample
    uint16_t frequency = 0;       // Frequency Control value phase 5 writes
    uint16_t volume = 0;          // 0..63
    uint16_t old_volume = 0;      // volume at the start of the tick; 0 once ramped down
    uint16_t finetune = 0;        // row of period_table
    uint16_t loop_start = 0;
    uint16_t loop_length = 0;
    uint16_t sample_end = 0;  // where a one-shot voice stops or a looping voice wraps
    uint16_t period = 0;
    uint8_t effect = 0;
    uint8_t effect_param = 0;
    uint8_t vibrato_pos = 0;
    uint8_t vibrato_depth = 0;
    uint8_t vibrato_speed = 0;
    uint16_t porta_target = 0;  // finetuned period of the channel's last note
    uint8_t porta_speed = 0;
    uint16_t tick_in_row = 0;
    uint8_t instrument = 0;  // 1..31, 0 until the first one
    uint8_t prev_instrument = 0;
    std::array<uint16_t, 3> arp_periods{};
    uint16_t arp_index = 0;
    uint16_t trigger = kTriggerNone;
    uint16_t voice_mode = 0;     // Voice Control that runs the voice: one-shot or loop
    uint16_t sample_offset = 0;  // where the next restart, switch or jump begins; 0 = none
    uint16_t channel_level = 0;  // what the music clock reports

    bool instrument_changed() const { return instrument != prev_instrument; }
};

}  // namespace hosts::gus
