#pragma once
#include <cstdint>
#include <string>

#include "pc/sinks.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace app {

// The play window: frames shown at 4:3, scaled to the window, each present waiting for the
// display's refresh. Belongs to the main thread, as SDL's video and events do.
class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with error()) when there is no display a person could see the window on.
    bool open(const std::string& title);
    const std::string& error() const { return error_; }

    void present(const pc::Frame& frame);

    // Events since the last call.
    struct Input {
        bool quit = false;
        bool toggle_pause = false;
    };
    Input poll();

  private:
    bool open_display();
    void toggle_fullscreen();

    bool sdl_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    bool fullscreen_ = false;
    std::string error_;
};

}  // namespace app
