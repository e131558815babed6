#include "xmp_song.h"

namespace art::music::tests {

XmpSong::XmpSong(const std::vector<uint8_t>& bytes, int rate)
    : context_(xmp_create_context()), rate_(rate) {
    loaded_ = xmp_load_module_from_memory(context_, bytes.data(), long(bytes.size())) == 0;
}

XmpSong::~XmpSong() {
    if (loaded_) xmp_release_module(context_);
    xmp_free_context(context_);
}

xmp_module_info XmpSong::module_info() {
    xmp_module_info info{};
    xmp_get_module_info(context_, &info);
    return info;
}

void XmpSong::play(const std::function<void(const Frame&)>& on_frame) {
    xmp_start_player(context_, rate_, 0);
    xmp_frame_info info{};
    double tick = 0;
    while (xmp_play_frame(context_) == 0) {
        xmp_get_frame_info(context_, &info);
        if (info.loop_count > 0) break;
        on_frame({info, tick});
        tick += 175.0 / info.bpm;  // a frame lasts 2.5 / bpm seconds
    }
    xmp_end_player(context_);
}

}  // namespace art::music::tests
