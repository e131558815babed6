#include "pc/kit/playback.h"

#include <algorithm>

#include "pc/clock.h"
#include "pc/kit/channel_levels.h"
#include "pc/kit/tick_timing.h"
#include "pc/memory.h"

namespace pc::kit {

namespace {

constexpr uint8_t kDacSilence = 0x80;

int sample_rate_for(uint16_t divisor) {
    uint32_t d = divisor == 0 ? 0x10000u : divisor;
    return int((uint32_t(kPitHz) + d / 2) / d);
}

// The channel's sample byte back from the library's output (byte x volume).
int8_t sample_byte(int16_t pcm, uint8_t volume) {
    int half = volume / 2;
    int byte = pcm >= 0 ? (pcm + half) / volume : -((-pcm + half) / volume);
    return int8_t(std::clamp(byte, -128, 127));
}

bool slides_volume(uint8_t effect_number) {
    return effect_number == effect::kVolumeSlide ||
           effect_number == effect::kTonePortaVolumeSlide ||
           effect_number == effect::kVibratoVolumeSlide;
}

}  // namespace

Playback::Playback(const LoadedModule& module, const std::vector<uint8_t>& player_image,
                   uint16_t timer_divisor)
    : module_(module),
      divisor_(timer_divisor),
      interrupts_per_tick_(initial_interrupts_per_tick(timer_divisor)) {
    int rate = sample_rate_for(timer_divisor);
    playing_ = song_.start(player_image, rate);
    song_.solo(-1);
    for (int ch = 0; ch < kChannels; ++ch) {
        playing_ = voices_[size_t(ch)].start(player_image, rate) && playing_;
        voices_[size_t(ch)].solo(ch);
    }
}

uint8_t Playback::next_output() {
    if (output_next_ >= output_.size()) return kDacSilence;
    return output_[output_next_++];
}

void Playback::tick(KitWords& words, const Memory& memory) {
    ++ticks_;
    ChannelLevels::decay(words.channel_level);
    if (!playing_) return;
    TickReport report = song_.play_tick(interrupts_per_tick_);
    if (report.new_row) read_row(report, words, memory);
    take_up_master_volume(report.new_row, words.master_volume);
    mix();
}

void Playback::read_row(const TickReport& report, KitWords& words, const Memory& memory) {
    if (report.pattern < 0 || report.pattern >= module_.pattern_count) return;
    if (report.row < 0 || report.row >= kRowsPerPattern) return;
    uint32_t at = Memory::linear(module_.pattern_segment, 0) +
                  uint32_t(report.pattern) * kPatternBytes + uint32_t(report.row) * kRowBytes;
    const uint8_t* row = memory.ram(at, kRowBytes);
    if (row == nullptr) return;
    ChannelLevels::read_row(row, module_, words.channel_level);
    for (int ch = 0; ch < kChannels; ++ch) {
        Cell cell = decode_cell(row + ch * kCellBytes);
        row_effects_[size_t(ch)] = cell.effect;
        if (cell.effect == effect::kSpeedTempo && cell.param >= kFirstTempo)
            interrupts_per_tick_ = interrupts_per_tick_at_tempo(divisor_, cell.param);
    }
}

// A channel's volume is set up again at every row and at each step of a volume slide; only
// then does it take up the master volume.
void Playback::take_up_master_volume(bool new_row, uint16_t master_volume) {
    for (int ch = 0; ch < kChannels; ++ch)
        if (new_row || slides_volume(row_effects_[size_t(ch)]))
            master_at_setup_[size_t(ch)] = master_volume;
}

void Playback::mix() {
    uint32_t samples = interrupts_per_tick_;
    sums_.assign(samples, 0);
    for (int ch = 0; ch < kChannels; ++ch) {
        TickReport own = voices_[size_t(ch)].play_tick(samples);
        uint8_t volume = own.volume[size_t(ch)];
        uint8_t table = VolumeTables::select(volume, master_at_setup_[size_t(ch)]);
        tables_in_use_[size_t(ch)] = table;
        if (volume == 0 || table == 0) continue;
        std::span<const int16_t> pcm = voices_[size_t(ch)].output();
        for (uint32_t i = 0; i < samples; ++i)
            sums_[i] += tables_.apply(table, sample_byte(pcm[i], volume));
    }
    output_.resize(samples);
    for (uint32_t i = 0; i < samples; ++i) output_[i] = uint8_t((sums_[i] >> 2) + kDacSilence);
    output_next_ = 0;
}

}  // namespace pc::kit
