#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/sinks.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace app {

// The play window: frames shown at 4:3, scaled to the window, and the sound queued to the
// speakers at 44100 Hz stereo.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with error()) when there is no display or no way to open one.
    bool open(const std::string& title);
    const std::string& error() const { return error_; }

    void present(const pc::Frame& frame);
    void queue_sound(const std::vector<int16_t>& interleaved);
    double queued_sound_seconds() const;
    void pause_sound(bool paused);

    // Events since the last call.
    struct Input {
        bool quit = false;
        bool toggle_pause = false;
    };
    Input poll();

  private:
    void toggle_fullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    uint32_t audio_device_ = 0;
    bool fullscreen_ = false;
    std::string error_;
};

}  // namespace app
