#pragma once
#include <xmp.h>

#include <cstdint>
#include <functional>
#include <vector>

// The module loaded into libxmp, played once through frame by frame.
namespace art::music::tests {

struct Frame {
    const xmp_frame_info& info;
    double tick;  // music-clock ticks (70 a second) before this frame
};

class XmpSong {
  public:
    explicit XmpSong(const std::vector<uint8_t>& bytes, int rate = 44100);
    ~XmpSong();
    XmpSong(const XmpSong&) = delete;
    XmpSong& operator=(const XmpSong&) = delete;

    bool loaded() const { return loaded_; }
    xmp_module_info module_info();
    // Plays from the start until the song loops, calling `on_frame` after every frame.
    void play(const std::function<void(const Frame&)>& on_frame);

  private:
    xmp_context context_;
    int rate_;
    bool loaded_ = false;
};

}  // namespace art::music::tests
