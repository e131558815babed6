#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/play/play_pacer.h"

namespace app {

// The speakers through SDL: 44100 Hz stereo, fed from a queue of our own so that each take
// is stamped with the play clock's time. Opens after the window has started SDL.
class SoundDevice final : public SoundQueue {
  public:
    explicit SoundDevice(const PlayClock& clock) : clock_(clock) {}
    ~SoundDevice() override;
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // False (with error()) when there is no sound device to open.
    bool open();
    const std::string& error() const { return error_; }

    void queue(const std::vector<int16_t>& interleaved) override;
    Taken taken() override;
    uint32_t buffer_samples() const override { return buffer_samples_; }
    void pause(bool paused) override;

  private:
    static void take(void* self, uint8_t* stream, int bytes);
    void take(int16_t* out, size_t count);

    const PlayClock& clock_;
    bool subsystem_started_ = false;
    uint32_t device_ = 0;
    uint32_t buffer_samples_ = 0;
    std::string error_;

    std::mutex mutex_;  // between the machine's thread and SDL's sound thread
    std::vector<int16_t> waiting_;
    size_t read_ = 0;
    Taken taken_;
};

}  // namespace app
