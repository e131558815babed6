#include "app/audio_resampler.h"

namespace app {

namespace {
// Longer than this without a sample is a gap, not a slope.
constexpr pc::Ticks kMaxGap = pc::kTicksPerSecond / 100;
}  // namespace

pc::Ticks AudioResampler::out_time(uint64_t n) const {
    return origin_ + pc::Ticks((__int128(n) * pc::kTicksPerSecond) / kRate);
}

void AudioResampler::emit_until(pc::Ticks t, int16_t l, int16_t r, std::vector<int16_t>& out) {
    // Emits every output instant before t: interpolated from prev towards (t, l, r).
    for (;;) {
        pc::Ticks at = out_time(next_out_);
        if (at >= t) return;
        int16_t ol = 0, orr = 0;
        if (have_prev_ && at >= prev_time_ && t - prev_time_ <= kMaxGap) {
            pc::Ticks span = t - prev_time_;
            pc::Ticks pos = at - prev_time_;
            ol = int16_t(prev_l_ + (__int128(l - prev_l_) * pos) / span);
            orr = int16_t(prev_r_ + (__int128(r - prev_r_) * pos) / span);
        }
        out.push_back(ol);
        out.push_back(orr);
        ++next_out_;
    }
}

void AudioResampler::feed(const pc::AudioBlock& block, std::vector<int16_t>& out) {
    if (block.source != source_ || block.channels < 1) return;
    size_t frames = block.samples.size() / size_t(block.channels);
    for (size_t k = 0; k < frames; ++k) {
        pc::Ticks t = block.start + pc::Ticks((__int128(k) * block.period_num) / block.period_den);
        int16_t l = block.samples[k * block.channels];
        int16_t r = block.channels > 1 ? block.samples[k * block.channels + 1] : l;
        if (t >= origin_) emit_until(t, l, r, out);
        have_prev_ = true;
        prev_time_ = t;
        prev_l_ = l;
        prev_r_ = r;
    }
}

void AudioResampler::finish(pc::Ticks until, std::vector<int16_t>& out) {
    // Hold the last value to the end, then silence past a gap.
    if (have_prev_) emit_until(std::min(until, prev_time_ + kMaxGap), prev_l_, prev_r_, out);
    have_prev_ = false;
    emit_until(until, 0, 0, out);
}

}  // namespace app
