#include "app/play/play_pacer.h"

#include <algorithm>
#include <chrono>

namespace app {

namespace {

// Enough slots for every frame the lead can hold, with room for sound that lags its frames.
constexpr size_t kFrameSlots = 16;

}  // namespace

double SteadyClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SilentSound::queue(const std::vector<int16_t>& interleaved) {
    catch_up();
    queued_ += interleaved.size() / 2;
}

SoundQueue::Taken SilentSound::taken() {
    catch_up();
    return {uint64_t(taken_), last_};
}

void SilentSound::pause(bool paused) {
    catch_up();
    paused_ = paused;
}

// Takes what the time since the last call allows; time with nothing queued is lost, as a
// device playing silence loses it.
void SilentSound::catch_up() {
    double now = clock_.now();
    if (!paused_) taken_ = std::min(double(queued_), taken_ + (now - last_) * kRate);
    last_ = now;
}

PlayPacer::PlayPacer(SoundQueue& sound, const PlayClock& clock)
    : sound_(sound), clock_(clock), slots_(kFrameSlots) {}

void PlayPacer::add_frame(const pc::Frame& frame) {
    std::lock_guard lock(mutex_);
    if (frames_added_ == 0) origin_ = frame.time;
    Slot& slot = *std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
        return a.sequence < b.sequence;
    });
    slot.frame = frame;  // reuses the slot's pixel storage
    slot.seconds = pc::to_seconds(frame.time - origin_);
    slot.sequence = ++frames_added_;
}

void PlayPacer::add_sound(const std::vector<int16_t>& interleaved) {
    if (interleaved.empty()) return;
    std::lock_guard lock(mutex_);
    sound_.queue(interleaved);
    samples_queued_ += interleaved.size() / 2;
    if (!started_ && samples_queued_ >= uint64_t(kLeadSeconds * SoundQueue::kRate)) start_locked();
}

double PlayPacer::wait_before_running() {
    std::lock_guard lock(mutex_);
    if (!started_) return 0;
    double ahead = double(samples_queued_) / SoundQueue::kRate - position_locked();
    return std::max(0.0, ahead - kLeadSeconds);
}

void PlayPacer::finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    if (!started_) start_locked();
}

bool PlayPacer::take_frame(pc::Frame& out) {
    std::lock_guard lock(mutex_);
    const Slot* slot = newest_due_locked(position_locked());
    if (!slot || slot->sequence == frame_taken_) return false;
    out = slot->frame;
    frame_taken_ = slot->sequence;
    return true;
}

void PlayPacer::set_paused(bool paused) {
    std::lock_guard lock(mutex_);
    if (paused == paused_) return;
    if (paused) position_locked();
    paused_ = paused;
    if (started_) sound_.pause(paused);
}

bool PlayPacer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

bool PlayPacer::done() {
    std::lock_guard lock(mutex_);
    if (!finished_) return false;
    double heard = position_locked();
    return heard >= double(samples_queued_) / SoundQueue::kRate && frame_taken_ == frames_added_;
}

double PlayPacer::position() {
    std::lock_guard lock(mutex_);
    return position_locked();
}

void PlayPacer::start_locked() {
    started_ = true;
    if (!paused_) sound_.pause(false);
}

// The device plays what it took last from the moment it took it, until it takes again.
double PlayPacer::position_locked() {
    if (started_ && !paused_) {
        SoundQueue::Taken taken = sound_.taken();
        double held = std::min<double>(sound_.buffer_samples(), double(taken.samples));
        double played = std::min(held, (clock_.now() - taken.at) * SoundQueue::kRate);
        heard_ = std::max(heard_, double(taken.samples) - held + played);
    }
    return heard_ / SoundQueue::kRate;
}

const PlayPacer::Slot* PlayPacer::newest_due_locked(double seconds) const {
    const Slot* newest = nullptr;
    for (const Slot& slot : slots_) {
        if (slot.sequence == 0 || slot.seconds > seconds) continue;
        if (!newest || slot.sequence > newest->sequence) newest = &slot;
    }
    return newest;
}

}  // namespace app
