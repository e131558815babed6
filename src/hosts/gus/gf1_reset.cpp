#include "hosts/gus/gf1_reset.h"

#include "hosts/gus/volume_table.h"

namespace hosts::gus {

namespace {

// Reading these clears what the card has pending.
void clear_pending_interrupts(Gf1Io& gf1) {
    gf1.read8(kDramDmaControl);
    gf1.read8(kSamplingControl);
    gf1.read8(kIrqSource);
}

void stop_voice(Gf1Io& gf1, int voice) {
    gf1.select_voice(uint8_t(voice));
    gf1.set_voice_control(kVoiceStopped);
    gf1.write8(kVolumeControl, kRampStopped);
}

}  // namespace

void gf1_reset(Gf1Io& gf1) {
    gf1.set_reset(kResetHold);
    gf1.set_reset(kResetRun);
    gf1.write8(kDramDmaControl, 0);
    gf1.write8(kTimerControl, 0);
    gf1.write8(kSamplingControl, 0);
    gf1.write8(kActiveVoices, kTwentyActiveVoices);
    gf1.read_irq_status();
    clear_pending_interrupts(gf1);
    for (int voice = kVoiceCount - 1; voice >= 0; --voice) stop_voice(gf1, voice);
    clear_pending_interrupts(gf1);
    gf1.set_reset(kResetRunWithDacAndIrqs);
    for (int voice = 0; voice < kActiveVoiceCount; ++voice) {
        gf1.select_voice(uint8_t(voice));
        gf1.write8(kVolumeRampRate, kRampRate);
        gf1.write16(kCurrentVolume, kFloorVolume);
    }
}

void stop_active_voices(Gf1Io& gf1) {
    for (int voice = kActiveVoiceCount - 1; voice >= 0; --voice) stop_voice(gf1, voice);
}

}  // namespace hosts::gus
