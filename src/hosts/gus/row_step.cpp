#include "hosts/gus/row_step.h"

#include <algorithm>

#include "hosts/gus/channel_effects.h"
#include "hosts/gus/effect_numbers.h"
#include "hosts/gus/gf1_ports.h"
#include "hosts/gus/period_table.h"

namespace hosts::gus {

namespace {

constexpr uint16_t kMinLoopLength = 3;  // loops of 2 bytes or less play once

void take_instrument(ChannelState& channel, uint8_t instrument, const SampleInfo& samples) {
    int k = instrument - 1;
    channel.prev_instrument = channel.instrument;
    channel.instrument = instrument;
    channel.volume = std::min(samples.volume[k], kMaxVolume);
    channel.trigger = kTriggerSwitch;
    channel.sample_address = samples.dram_start[k];
    // The header's finetune is kept whole; only its low nibble names a row of the table.
    channel.finetune = samples.finetune[k] & 0x0F;
    channel.sample_end = samples.length[k];
    channel.loop_start = samples.loop_start[k];
    channel.loop_length = samples.loop_length[k];
    channel.voice_mode = kVoiceOneShot;
    if (channel.loop_length >= kMinLoopLength) {
        channel.voice_mode = kVoiceLoop;
        uint16_t loop_end = uint16_t(channel.loop_start + channel.loop_length);
        if (loop_end <= samples.length[k]) channel.sample_end = loop_end;
    }
}

void take_note(ChannelState& channel, uint16_t period, uint8_t effect, uint8_t param) {
    channel.porta_target = note_period(channel.finetune, note_for_period(period));
    if (effect == kTonePortamento || effect == kPortamentoVolumeSlide) {
        // The note is a target to glide to; the voice goes on.
        channel.channel_level = channel.volume;
    } else if (is_extended(effect, param, kNoteDelay) && (param & 0x0F) != 0) {
        channel.trigger = kTriggerNone;  // the tick named by EDx starts it
    } else {
        channel.trigger = kTriggerRestart;
        channel.vibrato_pos = 0;
        channel.period = channel.porta_target;
        set_frequency_from_period(channel);
    }
}

void set_up_arpeggio(ChannelState& channel, uint8_t param) {
    int base = note_for_period(channel.period);
    int up_x = std::min(base + (param >> 4), kHighestNote);
    int up_y = std::min(base + (param & 0x0F), kHighestNote);
    channel.arp_periods = {note_period(channel.finetune, base), note_period(channel.finetune, up_x),
                           note_period(channel.finetune, up_y)};
}

void set_portamento_speed(ChannelState& channel, uint8_t param) {
    if (param == 0) param = channel.porta_speed;
    channel.porta_speed = param;
    channel.effect_param = param;
}

void set_vibrato(ChannelState& channel, uint8_t param) {
    if (param & 0x0F) channel.vibrato_depth = param & 0x0F;
    if (param >> 4) channel.vibrato_speed = param >> 4;
    channel.effect_param = uint8_t((channel.vibrato_speed << 4) | channel.vibrato_depth);
}

void set_sample_offset(ChannelState& channel, uint8_t param) {
    uint16_t offset = uint16_t(param << 8);
    if (offset >= channel.sample_end) offset = channel.sample_end ? channel.sample_end - 1 : 0;
    channel.sample_offset = offset;
}

void set_speed(uint8_t param, RowContext& context) {
    if (param == 0) return;
    if (param < kFirstTempoParam) {
        context.position.song_speed = param;
        context.position.speed_countdown = param;  // already counts for this row
    } else {
        context.tempo.set_tick_rate(tick_rate_for_tempo(param));
    }
}

void extended_row_command(ChannelState& channel, uint8_t param) {
    uint8_t x = param & 0x0F;
    switch (param >> 4) {
        case kFineSlideUp:
            slide_pitch_up(channel, x);
            break;
        case kFineSlideDown:
            slide_pitch_down(channel, x);
            break;
        case kFineVolumeUp:
            slide_volume(channel, x);
            break;
        case kFineVolumeDown:
            slide_volume(channel, -x);
            break;
        default:
            break;  // E9, EC and ED act at the ticks
    }
}

void row_command(ChannelState& channel, RowContext& context) {
    uint8_t param = channel.effect_param;
    switch (channel.effect) {
        case kArpeggio:
            set_up_arpeggio(channel, param);
            break;
        case kTonePortamento:
            set_portamento_speed(channel, param);
            break;
        case kVibrato:
            set_vibrato(channel, param);
            break;
        case kSampleOffset:
            set_sample_offset(channel, param);
            break;
        case kPositionJump:
            position_jump(context.position, param);
            break;
        case kSetVolume:
            channel.volume = std::min<uint16_t>(param, kMaxVolume);
            break;
        case kPatternBreak:
            pattern_break(context.position, param);
            break;
        case kExtended:
            extended_row_command(channel, param);
            break;
        case kSetSpeed:
            set_speed(param, context);
            break;
        default:
            break;
    }
}

}  // namespace

void process_channel_row(ChannelState& channel, const Cell& cell, RowContext& context) {
    channel.old_volume = channel.volume;
    uint8_t instrument = cell.instrument();
    // Numbers past the 31 instruments name nothing.
    if (instrument != 0 && instrument <= kMaxSamples)
        take_instrument(channel, instrument, context.samples);
    uint8_t effect = cell.effect();
    uint8_t param = cell.param();
    if (uint16_t period = cell.period()) take_note(channel, period, effect, param);
    channel.arp_index = 0;
    channel.effect = effect;
    channel.effect_param = param;
    bool cut_or_delay =
        is_extended(effect, param, kNoteCut) || is_extended(effect, param, kNoteDelay);
    // Effects 0 to 6 keep the frequency the last tick left (a vibrato's or an arpeggio's).
    if (effect >= 7 && !cut_or_delay) set_frequency_from_period(channel);
    row_command(channel, context);
    channel.tick_in_row = 0;
}

}  // namespace hosts::gus
