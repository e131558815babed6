#include "hosts/gus/tick_effects.h"

#include "hosts/gus/channel_effects.h"
#include "hosts/gus/effect_numbers.h"
#include "hosts/gus/frequency_table.h"

namespace hosts::gus {

namespace {

int both_nibbles(uint8_t param) {
    return (param >> 4) - (param & 0x0F);
}

void extended_tick_command(ChannelState& channel, uint8_t param) {
    uint8_t x = param & 0x0F;
    if (x != channel.tick_in_row) return;
    switch (param >> 4) {
        case kRetrigger:
            channel.tick_in_row = 0;
            channel.trigger = kTriggerRestart;
            break;
        case kNoteCut:
            channel.period = 0;  // the voice stops moving; volume and level stay
            channel.frequency = 0;
            break;
        case kNoteDelay:
            channel.trigger = kTriggerRestart;
            channel.vibrato_pos = 0;
            channel.period = channel.porta_target;
            set_frequency_from_period(channel);
            break;
        default:
            break;
    }
}

void tick_command(ChannelState& channel) {
    uint8_t param = channel.effect_param;
    switch (channel.effect) {
        case kArpeggio:
            channel.frequency = frequency_for_period(channel.arp_periods[channel.arp_index]);
            break;
        case kSlideUp:
            slide_pitch_up(channel, param);
            break;
        case kSlideDown:
            slide_pitch_down(channel, param);
            break;
        case kTonePortamento:
            tone_portamento(channel, param);
            break;
        case kVibrato:
            vibrato(channel, param & 0x0F, param >> 4);
            break;
        case kPortamentoVolumeSlide:
            slide_volume(channel, both_nibbles(param));
            tone_portamento(channel, channel.porta_speed);
            break;
        case kVibratoVolumeSlide:
            slide_volume(channel, both_nibbles(param));
            vibrato(channel, channel.vibrato_depth, channel.vibrato_speed);
            break;
        case kVolumeSlide:
            // Up by x when x is set, else down by y.
            slide_volume(channel, (param >> 4) ? (param >> 4) : -(param & 0x0F));
            break;
        case kExtended:
            extended_tick_command(channel, param);
            break;
        default:
            break;
    }
}

void tick_channel(ChannelState& channel) {
    channel.old_volume = channel.volume;
    channel.tick_in_row = uint16_t(channel.tick_in_row + 1);
    channel.arp_index = uint16_t((channel.arp_index + 1) % 3);
    if (channel.effect == 0 && channel.effect_param == 0) return;
    tick_command(channel);
}

}  // namespace

void process_tick_effects(std::span<ChannelState> channels) {
    for (ChannelState& channel : channels) tick_channel(channel);
}

}  // namespace hosts::gus
