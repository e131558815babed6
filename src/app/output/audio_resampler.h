#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "pc/clock.h"
#include "pc/sinks.h"

struct soxr;

namespace app {

// Turns one sound device's time-stamped blocks into a steady 44100 Hz stereo stream whose
// sample n sounds at origin + n / 44100 s. Each run of evenly spaced input (a segment: the
// device's samples at one rate without a break) goes through a band-limited resampler of its
// own, placed at the output sample nearest its first input sample; a new rate or a break
// starts a new segment. Time before the device's first sample, and gaps where it delivered
// nothing, are silence. The output depends only on the blocks: the same blocks, the same bytes.
class AudioResampler {
  public:
    static constexpr int kRate = 44100;

    AudioResampler(int source, pc::Ticks origin);
    ~AudioResampler();
    AudioResampler(const AudioResampler&) = delete;
    AudioResampler& operator=(const AudioResampler&) = delete;

    // Appends the output samples (interleaved L R) that the block completes. The resampler
    // holds back a few milliseconds, which need the input that follows them.
    void feed(const pc::AudioBlock& block, std::vector<int16_t>& out);
    // Ends the sound at `until`: everything held back comes out, and silence up to `until`.
    // A later block starts afresh.
    void finish(pc::Ticks until, std::vector<int16_t>& out);
    uint64_t samples_out() const { return uint64_t(next_out_); }

  private:
    struct SoxrDeleter {
        void operator()(soxr* stream) const;
    };

    // One segment: input sample k sounds at start + k * period_num / period_den.
    struct Segment {
        pc::Ticks start = 0;
        pc::Ticks period_num = 1;
        pc::Ticks period_den = 1;
        int channels = 0;
        int64_t fed = 0;    // input samples given to the stream
        int64_t skip = 0;   // stream outputs still to drop (before origin or already covered)
        bool open = false;  // false once drained
    };

    bool continues_segment(const pc::AudioBlock& block) const;
    void begin_segment(const pc::AudioBlock& block, std::vector<int16_t>& out);
    // Drains the open segment, keeping only output samples before `limit`.
    void end_segment(int64_t limit, std::vector<int16_t>& out);
    void take(size_t frames, int64_t limit, std::vector<int16_t>& out);
    void pad_silence(int64_t until, std::vector<int16_t>& out);
    // Output sample index of time t: the nearest, and the count of instants before t.
    int64_t nearest_output(pc::Ticks t) const;
    int64_t outputs_before(pc::Ticks t) const;

    int source_;
    pc::Ticks origin_;
    int64_t next_out_ = 0;
    Segment segment_;
    std::unique_ptr<soxr, SoxrDeleter> stream_;
    double stream_rate_ = 0;  // input rate and channels `stream_` was made for
    int stream_channels_ = 0;
    std::vector<int16_t> scratch_;
};

}  // namespace app
