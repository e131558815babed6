#include "pc/gf1/audio_output.h"

#include <numeric>

#include "pc/machine.h"

namespace pc::gf1 {

SampleClock SampleClock::for_voices(Ticks anchor, int active_voices) {
    Ticks num = kTicksPerSecond * active_voices;
    Ticks den = kVoiceRateHz;
    Ticks common = std::gcd(num, den);
    return SampleClock{anchor, num / common, den / common};
}

// Split by whole periods of den samples so that the products stay far inside 64 bits.
Ticks SampleClock::time_of(int64_t k) const {
    return anchor + (k / period_den) * period_num + (k % period_den) * period_num / period_den;
}

int64_t SampleClock::count_before(Ticks t) const {
    Ticks elapsed = t - anchor;
    if (elapsed <= 0) return 0;
    // floor(k * num / den) >= elapsed  <=>  k >= ceil(elapsed * den / num)
    Ticks whole = elapsed / period_num;
    Ticks rest = elapsed % period_num;
    return whole * period_den + (rest * period_den + period_num - 1) / period_num;
}

void AudioOutput::begin_segment(SampleClock clock) {
    clock_ = clock;
    produced_ = 0;
    next_sample_time_ = clock.anchor;
    block_first_ = 0;
}

void AudioOutput::start(Ticks anchor, int active_voices) {
    running_ = true;
    begin_segment(SampleClock::for_voices(anchor, active_voices));
}

void AudioOutput::change_rate(int active_voices) {
    emit();
    begin_segment(SampleClock::for_voices(clock_.time_of(produced_), active_voices));
}

void AudioOutput::stop() {
    emit();
    running_ = false;
}

int64_t AudioOutput::due_before(Ticks t) const {
    // Asked at every port access, most of which fall before the next sample.
    if (!running_ || t <= next_sample_time_) return 0;
    return clock_.count_before(t) - produced_;
}

std::span<int16_t> AudioOutput::append(int64_t frames) {
    size_t first = buffer_.size();
    buffer_.resize(first + size_t(frames) * kChannels);
    produced_ += frames;
    next_sample_time_ = clock_.time_of(produced_);
    return std::span<int16_t>(buffer_).subspan(first);
}

void AudioOutput::emit() {
    if (buffer_.empty()) return;
    AudioBlock block;
    block.source = kSource;
    block.channels = kChannels;
    block.start = clock_.time_of(block_first_);
    block.period_num = clock_.period_num;
    block.period_den = clock_.period_den;
    block.samples = std::move(buffer_);
    buffer_.clear();
    block_first_ = produced_;
    machine_.emit_audio(block);
}

}  // namespace pc::gf1
