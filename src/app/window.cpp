#include "app/window.h"

#include <SDL.h>

namespace app {

Window::~Window() {
    if (audio_device_) SDL_CloseAudioDevice(audio_device_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || audio_device_) SDL_Quit();
}

bool Window::open(const std::string& title) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                               720, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = SDL_GetError();
        SDL_Quit();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, 960, 720);  // 4:3, letterboxed in any window
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");

    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio_device_) SDL_PauseAudioDevice(audio_device_, 0);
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

void Window::queue_sound(const std::vector<int16_t>& interleaved) {
    if (audio_device_ && !interleaved.empty())
        SDL_QueueAudio(audio_device_, interleaved.data(),
                       uint32_t(interleaved.size() * sizeof(int16_t)));
}

double Window::queued_sound_seconds() const {
    if (!audio_device_) return 0;
    return double(SDL_GetQueuedAudioSize(audio_device_)) / (44100.0 * 4);
}

void Window::pause_sound(bool paused) {
    if (audio_device_) SDL_PauseAudioDevice(audio_device_, paused ? 1 : 0);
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
