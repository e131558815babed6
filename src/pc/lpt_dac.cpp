#include "pc/lpt_dac.h"

#include <algorithm>
#include <numeric>

#include "pc/machine.h"

namespace pc {

namespace {

constexpr Ticks kPeriodGcd = std::gcd(kTicksPerSecond, LptDac::kOutputRate);

int64_t rounded_quotient(int64_t sum, int64_t length) {
    int64_t shifted = sum + length / 2;
    int64_t q = shifted / length;
    return (shifted % length != 0 && shifted < 0) ? q - 1 : q;
}

}  // namespace

LptDac::LptDac(Machine& machine)
    : machine_(machine), origin_(machine.now()), held_since_(machine.now()) {
    machine_.ports().claim(kDataPort, 1, this);
    machine_.add_flush_hook([this] { flush(); });
}

LptDac::~LptDac() {
    machine_.ports().release(kDataPort, 1, this);
}

uint8_t LptDac::in8(uint16_t) {
    return level_;
}

void LptDac::out8(uint16_t, uint8_t value) {
    render_until(machine_.now());
    level_ = value;
}

// Split by whole seconds so that the products stay far inside 64 bits.
Ticks LptDac::sample_time(int64_t k) const {
    return origin_ + (k / kOutputRate) * kTicksPerSecond +
           (k % kOutputRate) * kTicksPerSecond / kOutputRate;
}

int64_t LptDac::period_at(Ticks t) const {
    Ticks elapsed = t - origin_;
    // The last k with floor(k * T / R) <= rest is ceil((rest + 1) * R / T) - 1.
    Ticks rest = elapsed % kTicksPerSecond;
    return elapsed / kTicksPerSecond * kOutputRate +
           ((rest + 1) * kOutputRate - 1) / kTicksPerSecond;
}

void LptDac::render_until(Ticks t) {
    int64_t pcm = to_pcm(level_);
    bool wanted = machine_.samples_wanted(kSource);
    for (;;) {
        // A period that began while the samples were wanted is made in full.
        if (!wanted && next_sample_ > last_wanted_) {
            skip_until(t, pcm);
            return;
        }
        Ticks end = sample_time(next_sample_ + 1);
        if (end > t) {
            partial_sum_ += pcm * (t - held_since_);
            held_since_ = t;
            if (wanted) last_wanted_ = next_sample_;
            return;
        }
        partial_sum_ += pcm * (end - held_since_);
        Ticks length = end - sample_time(next_sample_);
        buffer_.push_back(int16_t(rounded_quotient(partial_sum_, length)));
        partial_sum_ = 0;
        held_since_ = end;
        ++next_sample_;
        if (buffer_.size() >= kBlockSamples) emit();
    }
}

// Periods that end by `t` go out as silence, in the same blocks as ever; the one in progress
// is summed on as usual, so it comes out exact should it be wanted.
void LptDac::skip_until(Ticks t, int64_t pcm) {
    int64_t period = period_at(t);
    if (period > next_sample_) {
        while (next_sample_ < period) {
            size_t room = kBlockSamples - buffer_.size();
            size_t count = size_t(std::min<int64_t>(period - next_sample_, int64_t(room)));
            buffer_.insert(buffer_.end(), count, int16_t(0));
            next_sample_ += int64_t(count);
            if (buffer_.size() >= kBlockSamples) emit();
        }
        partial_sum_ = 0;
        held_since_ = sample_time(period);
    }
    partial_sum_ += pcm * (t - held_since_);
    held_since_ = t;
}

void LptDac::emit() {
    if (buffer_.empty()) return;
    AudioBlock block;
    block.source = kSource;
    block.channels = 1;
    block.start = sample_time(block_first_);
    block.period_num = kTicksPerSecond / kPeriodGcd;
    block.period_den = kOutputRate / kPeriodGcd;
    block.samples = std::move(buffer_);
    buffer_.clear();
    block_first_ = next_sample_;
    machine_.emit_audio(block);
}

void LptDac::flush() {
    render_until(machine_.now());
    emit();
}

}  // namespace pc
