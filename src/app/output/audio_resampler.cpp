/*
 * Places one device's samples on a fixed output timeline. The feed call either continues the open
 * segment or starts a new one, which first drains the old resampler stream and fills any gap with
 * silence. Stream output passes through a scratch buffer, and next_out_ counts the samples written
 * so far; both writers, take and pad_silence, move it forward together with the output vector. A
 * final finish is needed to get out what the stream still holds back.
 */
#include "app/output/audio_resampler.h"

#include <soxr.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace app {

namespace {

// Output samples asked of the stream per call while it drains.
constexpr size_t kDrainFrames = 4096;

// Division in C++ rounds toward zero; this rounds down, so that -1 / 10 gives -1 and not 0.
int64_t floor_div(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Band-limited to well below the 16-bit floor, linear phase, one thread and no dither, so that
// the output is the same on every run.
soxr* make_stream(double input_rate, int channels) {
    soxr_io_spec_t io = soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
    io.flags |= SOXR_NO_DITHER;
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, SOXR_LINEAR_PHASE);
    soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_error_t error = nullptr;
    soxr* stream = soxr_create(input_rate, AudioResampler::kRate, unsigned(channels), &error, &io,
                               &quality, &runtime);
    // A null result stands for a rate that cannot be converted; the callers then leave the time
    // silent.
    if (error) {
        soxr_delete(stream);
        return nullptr;
    }
    return stream;
}

}  // namespace

void AudioResampler::SoxrDeleter::operator()(soxr* stream) const {
    soxr_delete(stream);
}

AudioResampler::AudioResampler(int source, pc::Ticks origin) : source_(source), origin_(origin) {}

AudioResampler::~AudioResampler() = default;

// Split by whole seconds so that the products stay far inside 64 bits.
int64_t AudioResampler::nearest_output(pc::Ticks t) const {
    pc::Ticks elapsed = t - origin_;
    int64_t seconds = floor_div(elapsed, pc::kTicksPerSecond);
    // Never negative, thanks to floor_div, so adding half a second's ticks before the division
    // rounds to the nearest sample. Half a second before the origin gives second -1 and a rest of
    // half a second: -44100 + 22050 = -22050.
    pc::Ticks rest = elapsed - seconds * pc::kTicksPerSecond;
    return seconds * kRate + (rest * kRate + pc::kTicksPerSecond / 2) / pc::kTicksPerSecond;
}

// Sample n sounds at origin + floor(n * kTicksPerSecond / kRate), which is before t exactly
// when n * kTicksPerSecond < (t - origin) * kRate.
int64_t AudioResampler::outputs_before(pc::Ticks t) const {
    pc::Ticks elapsed = t - origin_;
    if (elapsed <= 0) return 0;
    int64_t seconds = elapsed / pc::kTicksPerSecond;
    pc::Ticks rest = elapsed % pc::kTicksPerSecond;
    // Rounds up. At exactly one second the count is 44100, samples 0 to 44099; sample 44100 sounds
    // at that instant, not before it.
    return seconds * kRate + (rest * kRate + pc::kTicksPerSecond - 1) / pc::kTicksPerSecond;
}

bool AudioResampler::continues_segment(const pc::AudioBlock& block) const {
    const Segment& s = segment_;
    if (!s.open || block.channels != s.channels || block.period_num != s.period_num ||
        block.period_den != s.period_den)
        return false;
    // Dividing fed first keeps the products small without losing precision. With a period of 10/3
    // ticks and 7 samples fed, 2 * 10 + 1 * 10 / 3 = 23, which is 70 / 3 rounded down.
    pc::Ticks expected = s.start + (s.fed / s.period_den) * s.period_num +
                         (s.fed % s.period_den) * s.period_num / s.period_den;
    return std::abs(block.start - expected) <= s.period_num / s.period_den / 2;
}

void AudioResampler::begin_segment(const pc::AudioBlock& block, std::vector<int16_t>& out) {
    int64_t first = nearest_output(block.start);
    // Must run before segment_ is replaced, because draining still uses the old segment's channels
    // and skip.
    end_segment(first, out);
    pad_silence(first, out);
    segment_ = Segment{block.start,
                       block.period_num,
                       block.period_den,
                       block.channels,
                       0,
                       std::max<int64_t>(0, next_out_ - first),
                       true};
    double rate = block.rate_hz();
    if (stream_ && rate == stream_rate_ && block.channels == stream_channels_) {
        // Forgets the old signal but keeps the setup, which saves building a new stream.
        soxr_clear(stream_.get());
        return;
    }
    stream_.reset(make_stream(rate, block.channels));
    stream_rate_ = rate;
    stream_channels_ = block.channels;
}

void AudioResampler::end_segment(int64_t limit, std::vector<int16_t>& out) {
    if (!segment_.open) return;
    segment_.open = false;
    if (!stream_) return;
    for (;;) {
        scratch_.resize(kDrainFrames * size_t(segment_.channels));
        size_t made = 0;
        // A null input tells soxr that no more will come, so it releases what it held back, until
        // a call makes nothing.
        soxr_process(stream_.get(), nullptr, 0, nullptr, scratch_.data(), kDrainFrames, &made);
        if (made == 0) return;
        take(made, limit, out);
    }
}

void AudioResampler::take(size_t frames, int64_t limit, std::vector<int16_t>& out) {
    size_t channels = size_t(segment_.channels);
    for (size_t j = 0; j < frames; ++j) {
        // Skipped outputs do not move next_out_, since their time is already covered or lies
        // before the origin.
        if (segment_.skip > 0) {
            --segment_.skip;
            continue;
        }
        if (next_out_ >= limit) return;
        const int16_t* frame = &scratch_[j * channels];
        out.push_back(frame[0]);
        // Mono goes to both sides; of more than two channels, the first two are kept.
        out.push_back(channels > 1 ? frame[1] : frame[0]);
        ++next_out_;
    }
}

void AudioResampler::pad_silence(int64_t until, std::vector<int16_t>& out) {
    // Sound already written past this point is never cut.
    if (until <= next_out_) return;
    out.resize(out.size() + size_t(until - next_out_) * 2, 0);
    next_out_ = until;
}

void AudioResampler::feed(const pc::AudioBlock& block, std::vector<int16_t>& out) {
    if (block.source != source_ || block.channels < 1) return;
    size_t channels = size_t(block.channels);
    // Rounds down, so an incomplete last frame is ignored.
    size_t frames = block.samples.size() / channels;
    if (frames == 0) return;
    if (!continues_segment(block)) begin_segment(block, out);
    // Counted even without a stream, so that the next block is still recognised as a continuation.
    segment_.fed += int64_t(frames);
    if (!stream_) return;  // a rate the resampler cannot take: silence
    const int16_t* in = block.samples.data();
    double ratio = kRate / stream_rate_;
    while (frames > 0) {
        // For 1000 frames at 22050 Hz this gives 2000 + 64. Whatever does not fit is fetched on
        // the next turn.
        size_t room = size_t(double(frames) * ratio) + 64;
        scratch_.resize(room * channels);
        size_t used = 0, made = 0;
        soxr_process(stream_.get(), in, frames, &used, scratch_.data(), room, &made);
        take(made, std::numeric_limits<int64_t>::max(), out);
        // No progress at all would otherwise loop forever.
        if (used == 0 && made == 0) return;
        in += used * channels;
        frames -= used;
    }
}

void AudioResampler::finish(pc::Ticks until, std::vector<int16_t>& out) {
    int64_t end = outputs_before(until);
    // Drains before padding, so that silence fills only what the held-back sound leaves open.
    end_segment(end, out);
    pad_silence(end, out);
}

}  // namespace app
