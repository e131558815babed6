#include "app/play/play_pacer.h"

#include <algorithm>
#include <chrono>

namespace app {

namespace {

// Enough slots for every frame the longest lead holds at 70 Hz, with room for sound that lags
// its frames. Slots are added as they are needed, so a machine that keeps up uses few.
constexpr size_t kMostFrameSlots = size_t(PlayLead::kMostSeconds * 72) + 16;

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
    : sound_(sound), clock_(clock), lead_(double(sound.buffer_samples()) / SoundQueue::kRate) {
    slots_.reserve(kMostFrameSlots);
}

void PlayPacer::add_frame(const pc::Frame& frame) {
    std::lock_guard lock(mutex_);
    if (frames_added_ == 0) origin_ = frame.time;
    Slot& slot = free_slot_locked();
    slot.frame = frame;  // reuses the slot's pixel storage
    slot.seconds = pc::to_seconds(frame.time - origin_);
    slot.sequence = ++frames_added_;
}

void PlayPacer::add_sound(const std::vector<int16_t>& interleaved) {
    if (interleaved.empty()) return;
    std::lock_guard lock(mutex_);
    double now = clock_.now();
    bool first = samples_queued_ == 0;
    sound_.queue(interleaved);
    samples_queued_ += interleaved.size() / 2;
    // The machine's pace at the start is timed from its first sound on.
    if (first) lead_.begin_refill(queued_seconds_locked(), now);
    if (lead_.refilled(queued_seconds_locked(), position_locked(), now)) run_device_locked();
}

double PlayPacer::wait_before_running() {
    std::lock_guard lock(mutex_);
    if (lead_.refilling()) return 0;
    double heard = position_locked();
    double ahead = queued_seconds_locked() - heard;
    if (!paused_) lead_.note_ahead(ahead, heard);
    return std::max(0.0, ahead - lead_.limit());
}

void PlayPacer::finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    if (!lead_.refilling()) return;
    lead_.end_refill(position_locked());
    run_device_locked();
}

bool PlayPacer::take_frame(pc::Frame& out) {
    std::lock_guard lock(mutex_);
    const Slot* slot = newest_due_locked(position_locked());
    if (!slot || slot->sequence <= frame_taken_) return false;
    out = slot->frame;
    frame_taken_ = slot->sequence;
    return true;
}

void PlayPacer::set_paused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
    run_device_locked();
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

// The device plays what it took last from the moment it took it, until it takes again; paused,
// it plays that out and takes no more.
double PlayPacer::position_locked() {
    SoundQueue::Taken taken = sound_.taken();
    double held = std::min<double>(sound_.buffer_samples(), double(taken.samples));
    double played = std::min(held, (clock_.now() - taken.at) * SoundQueue::kRate);
    heard_ = std::max(heard_, double(taken.samples) - held + played);
    if (device_running_ && !finished_) watch_for_dry_locked(taken.samples);
    return heard_ / SoundQueue::kRate;
}

double PlayPacer::queued_seconds_locked() const {
    return double(samples_queued_) / SoundQueue::kRate;
}

// Stops the clock while the queue still holds what the device will take before the next look,
// so the sound pauses between two takes rather than breaking off inside one.
void PlayPacer::watch_for_dry_locked(uint64_t taken) {
    double waiting = double(samples_queued_ - std::min(taken, samples_queued_)) / SoundQueue::kRate;
    if (!lead_.about_to_run_dry(waiting)) return;
    lead_.begin_refill(queued_seconds_locked(), clock_.now());
    run_device_locked();
}

// The device plays while the clock runs: neither paused nor refilling.
void PlayPacer::run_device_locked() {
    bool running = !paused_ && !lead_.refilling();
    if (running == device_running_) return;
    device_running_ = running;
    sound_.pause(!running);
}

// A slot whose frame can no longer be shown, else a new one while there is room, else the
// oldest.
PlayPacer::Slot& PlayPacer::free_slot_locked() {
    const Slot* due = newest_due_locked(heard_ / SoundQueue::kRate);
    uint64_t wanted_from = std::max(frame_taken_ + 1, due ? due->sequence : 0);
    for (Slot& slot : slots_)
        if (slot.sequence < wanted_from) return slot;
    if (slots_.size() < kMostFrameSlots) return slots_.emplace_back();
    return *std::min_element(slots_.begin(), slots_.end(),
                             [](const Slot& a, const Slot& b) { return a.sequence < b.sequence; });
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
