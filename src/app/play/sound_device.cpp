#include "app/play/sound_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "app/play/library_log.h"

namespace app {

namespace {

constexpr uint16_t kBufferSamples = 1024;

}  // namespace

SoundDevice::~SoundDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundDevice::open() {
    quiet_library_logs();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystem_started_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferSamples;
    want.callback = &SoundDevice::take;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error_ = SDL_GetError();
        if (error_.empty()) error_ = "no sound device";
        return false;
    }
    buffer_samples_ = have.samples;
    return true;  // paused until the first pause(false)
}

void SoundDevice::queue(const std::vector<int16_t>& interleaved) {
    std::lock_guard lock(mutex_);
    if (read_ > 0 && read_ * 2 >= waiting_.size()) {
        waiting_.erase(waiting_.begin(), waiting_.begin() + std::ptrdiff_t(read_));
        read_ = 0;
    }
    waiting_.insert(waiting_.end(), interleaved.begin(), interleaved.end());
}

SoundQueue::Taken SoundDevice::taken() {
    std::lock_guard lock(mutex_);
    return taken_;
}

void SoundDevice::pause(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SoundDevice::take(void* self, uint8_t* stream, int bytes) {
    static_cast<SoundDevice*>(self)->take(reinterpret_cast<int16_t*>(stream),
                                          size_t(bytes) / sizeof(int16_t));
}

// On SDL's sound thread: what is queued, then silence if the queue ran short.
void SoundDevice::take(int16_t* out, size_t count) {
    std::lock_guard lock(mutex_);
    size_t n = std::min(count, waiting_.size() - read_) & ~size_t(1);
    if (n > 0) {
        std::memcpy(out, waiting_.data() + read_, n * sizeof(int16_t));
        read_ += n;
        taken_ = {taken_.samples + n / 2, clock_.now()};
    }
    std::memset(out + n, 0, (count - n) * sizeof(int16_t));
}

}  // namespace app
