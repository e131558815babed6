#include "default_song.h"

#include <algorithm>

#include "art/music/default_module.h"
#include "audio_analysis.h"
#include "xmp_song.h"

namespace art::music::tests {

const ComposedSong& default_song() {
    static const ComposedSong song = compose_default_song();
    return song;
}

const std::vector<uint8_t>& default_module_bytes() {
    static const std::vector<uint8_t> bytes = art::compose_default_module();
    return bytes;
}

const ModFile& default_mod_file() {
    static const ModFile mod = parse_mod(default_module_bytes());
    return mod;
}

const Rendering& default_rendering() {
    static const Rendering rendering = [] {
        Rendering r;
        XmpSong song(default_module_bytes(), r.rate);
        song.play([&](const Frame& f) {
            PlayedFrame played;
            played.pos = f.info.pos;
            played.row = f.info.row;
            played.frame = f.info.frame;
            played.speed = f.info.speed;
            played.tick = f.tick;
            for (size_t ch = 0; ch < 4; ++ch) {
                played.volume[ch] = f.info.channel_info[ch].volume;
                played.period[ch] = f.info.channel_info[ch].period;
            }
            r.frames.push_back(played);
            const int16_t* samples = static_cast<const int16_t*>(f.info.buffer);
            r.stereo.insert(r.stereo.end(), samples, samples + f.info.buffer_size / 2);
        });
        r.mono.reserve(r.stereo.size() / 2);
        for (size_t i = 0; i + 1 < r.stereo.size(); i += 2) {
            r.mono.push_back(float((r.stereo[i] + r.stereo[i + 1]) / 65536.0));
        }
        write_wav("default_module.wav", r.rate, r.stereo);
        return r;
    }();
    return rendering;
}

}  // namespace art::music::tests
