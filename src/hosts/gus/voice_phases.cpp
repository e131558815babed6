#include "hosts/gus/voice_phases.h"

#include "hosts/gus/volume_table.h"

namespace hosts::gus {

namespace {

bool needs_ramp_down(const ChannelState& channel) {
    switch (channel.trigger) {
        case kTriggerRestart:
            return true;
        case kTriggerSwitch:
            return channel.instrument_changed();
        default:
            return channel.sample_offset != 0;
    }
}

void set_sample_bounds(Gf1Io& gf1, const ChannelState& channel) {
    gf1.set_address(kEndAddressHigh, channel.sample_address + channel.sample_end);
    gf1.set_address(kStartAddressHigh, channel.sample_address + channel.loop_start);
}

void restart_voice(Gf1Io& gf1, const ChannelState& channel) {
    gf1.set_voice_control(kVoiceStopped);
    gf1.set_current_address(channel.sample_address + channel.sample_offset);
    // With the same instrument the voice still holds this sample's end and loop.
    if (channel.instrument_changed()) {
        set_sample_bounds(gf1, channel);
        gf1.set_voice_control(kVoiceStopped);
    }
}

// How far the voice has played into its previous sample, as a place in the new one.
uint16_t distance_into_previous(Gf1Io& gf1, const ChannelState& channel,
                                const SampleInfo& samples) {
    // The first instrument of a channel has nothing to measure against: it starts at 0.
    if (channel.prev_instrument == 0) return 0;
    uint16_t played = uint16_t(gf1.current_address_low16() -
                               uint16_t(samples.dram_start[channel.prev_instrument - 1]));
    if (played >= channel.sample_end) played = channel.sample_end ? channel.sample_end - 1 : 0;
    return played;
}

void switch_sample(Gf1Io& gf1, ChannelState& channel, const SampleInfo& samples) {
    if (!channel.instrument_changed()) return;
    uint16_t played = distance_into_previous(gf1, channel, samples);
    if (channel.sample_offset == 0) channel.sample_offset = played;  // a 9xx on the row wins
    gf1.set_current_address(channel.sample_address + channel.sample_offset);
    set_sample_bounds(gf1, channel);
    gf1.set_voice_control(uint8_t(channel.voice_mode));
}

void move_voice(Gf1Io& gf1, ChannelState& channel, const SampleInfo& samples) {
    switch (channel.trigger) {
        case kTriggerRestart:
            restart_voice(gf1, channel);
            break;
        case kTriggerSwitch:
            switch_sample(gf1, channel, samples);
            break;
        default:
            if (channel.sample_offset != 0)
                gf1.set_current_address(channel.sample_address + channel.sample_offset);
            break;
    }
}

// Words of the same high byte are written at once; others glide at the ramp rate.
void set_volume(Gf1Io& gf1, const ChannelState& channel, uint16_t master_volume) {
    uint16_t from = volume_word(channel.old_volume, master_volume);
    uint16_t to = volume_word(channel.volume, master_volume);
    gf1.write8(kVolumeControl, kRampStopped);
    if ((from >> 8) == (to >> 8)) {
        gf1.write16(kCurrentVolume, to);
    } else if (from < to) {
        gf1.write_volume_high_byte(kVolumeRampStart, from);
        gf1.write_volume_high_byte(kVolumeRampEnd, to);
        gf1.write8(kVolumeControl, kRampUp);
    } else {
        gf1.write_volume_high_byte(kVolumeRampStart, to);
        gf1.write_volume_high_byte(kVolumeRampEnd, from);
        gf1.write8(kVolumeControl, kRampDown);
    }
}

}  // namespace

void ramp_down_voices(Gf1Io& gf1, std::span<ChannelState> channels, uint16_t master_volume) {
    for (size_t n = 0; n < channels.size(); ++n) {
        ChannelState& channel = channels[n];
        if (!needs_ramp_down(channel)) continue;
        uint16_t from = volume_word(channel.old_volume, master_volume);
        channel.old_volume = 0;
        gf1.select_voice(uint8_t(n));
        gf1.write8(kVolumeControl, kRampStopped);
        gf1.write_volume_high_byte(kVolumeRampStart, kFloorVolume);
        gf1.write_volume_high_byte(kVolumeRampEnd, from);
        gf1.write8(kVolumeControl, kRampDown);
    }
}

void program_voices(Gf1Io& gf1, std::span<ChannelState> channels, const SampleInfo& samples,
                    uint16_t master_volume) {
    for (size_t n = 0; n < channels.size(); ++n) {
        ChannelState& channel = channels[n];
        gf1.select_voice(uint8_t(n));
        move_voice(gf1, channel, samples);
        if (channel.volume != channel.old_volume) channel.channel_level = channel.volume;
        set_volume(gf1, channel, master_volume);
        gf1.write16(kFrequencyControl, channel.frequency);
    }
    for (size_t n = 0; n < channels.size(); ++n) {
        if (channels[n].trigger != kTriggerRestart) continue;
        gf1.select_voice(uint8_t(n));
        gf1.set_voice_control(uint8_t(channels[n].voice_mode));
    }
    for (ChannelState& channel : channels) {
        channel.trigger = kTriggerNone;
        channel.sample_offset = 0;
    }
}

}  // namespace hosts::gus
