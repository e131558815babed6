#include "pc/kit/tracker_player.h"

#include <xmp.h>

#include <algorithm>

namespace pc::kit {

namespace {
// The library's tick lasts rate * factor / 50 samples at its fixed 125 beats a minute (the
// kit's tempo commands never reach it); half a sample on top keeps the truncation on N.
double tempo_factor_for(uint32_t samples, int rate) {
    return (samples + 0.5) * 50.0 / rate;
}
}  // namespace

struct TrackerPlayer::Context {
    xmp_context handle = xmp_create_context();
    bool loaded = false;
    bool playing = false;
    int rate = 0;
    ~Context() {
        if (playing) xmp_end_player(handle);
        if (loaded) xmp_release_module(handle);
        xmp_free_context(handle);
    }
};

TrackerPlayer::TrackerPlayer() : context_(std::make_unique<Context>()) {}
TrackerPlayer::~TrackerPlayer() = default;

bool TrackerPlayer::start(const std::vector<uint8_t>& image, int sample_rate) {
    Context& c = *context_;
    c.rate = std::clamp(sample_rate, XMP_MIN_SRATE, XMP_MAX_SRATE);
    c.loaded = xmp_load_module_from_memory(c.handle, image.data(), long(image.size())) == 0;
    if (!c.loaded) return false;
    c.playing = xmp_start_player(c.handle, c.rate, XMP_FORMAT_MONO) == 0;
    if (!c.playing) return false;
    // The personality is taken once the player has started.
    xmp_set_player(c.handle, XMP_PLAYER_MODE, XMP_MODE_PROTRACKER);
    xmp_set_player(c.handle, XMP_PLAYER_INTERP, XMP_INTERP_NEAREST);
    xmp_set_player(c.handle, XMP_PLAYER_DSP, 0);
    return true;
}

void TrackerPlayer::solo(int channel) {
    if (!context_->playing) return;
    for (int ch = 0; ch < kChannels; ++ch) xmp_channel_mute(context_->handle, ch, ch != channel);
}

TickReport TrackerPlayer::play_tick(uint32_t samples) {
    Context& c = *context_;
    output_.assign(samples, 0);
    TickReport report;
    if (!c.playing) return report;
    xmp_set_tempo_factor(c.handle, tempo_factor_for(samples, c.rate));
    xmp_play_frame(c.handle);
    xmp_frame_info info;
    xmp_get_frame_info(c.handle, &info);
    const auto* pcm = static_cast<const int16_t*>(info.buffer);
    size_t rendered = std::min(size_t(info.buffer_size) / sizeof(int16_t), output_.size());
    std::copy_n(pcm, rendered, output_.begin());
    report.new_row = info.frame == 0;
    report.pattern = info.pattern;
    report.row = info.row;
    for (int ch = 0; ch < kChannels; ++ch) report.volume[size_t(ch)] = info.channel_info[ch].volume;
    return report;
}

}  // namespace pc::kit
