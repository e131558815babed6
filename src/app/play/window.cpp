#include "app/play/window.h"

#include <SDL.h>

#include <cstring>

#include "app/play/library_log.h"

namespace app {

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdl_started_) SDL_Quit();
}

// SDL falls back to drivers that draw nowhere when no display answers; those do not count.
bool Window::open_display() {
    // Signals are the verb's to handle; SDL would turn them into a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quiet_library_logs();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("there is no display (") + SDL_GetError() + ")";
        return false;
    }
    sdl_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
        SDL_GetNumVideoDisplays() < 1) {
        error_ = "there is no display to show a window on";
        return false;
    }
    return true;
}

bool Window::open(const std::string& title) {
    if (!open_display()) return false;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                               720, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = std::string("cannot open a window (") + SDL_GetError() + ")";
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw in a window (") + SDL_GetError() + ")";
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, 960, 720);  // 4:3, letterboxed in any window
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    return true;
}

void Window::present(const pc::Frame& frame) {
    if (!renderer_ || frame.width <= 0 || frame.height <= 0) return;
    if (!texture_ || texture_w_ != frame.width || texture_h_ != frame.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height);
        texture_w_ = frame.width;
        texture_h_ = frame.height;
    }
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, frame.rgb.data(), frame.width * 3);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void Window::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Window::Input Window::poll() {
    Input input;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) input.quit = true;
        if (e.type != SDL_KEYDOWN || e.key.repeat) continue;
        SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_ESCAPE) input.quit = true;
        if (key == SDLK_SPACE) input.toggle_pause = true;
        if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
            toggle_fullscreen();
    }
    return input;
}

}  // namespace app
